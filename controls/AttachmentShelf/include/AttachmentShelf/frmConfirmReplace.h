#pragma once

#include <string>

namespace AttachmentShelf {

// Asks whether a file of the same name at the destination is replaced.
class frmConfirmReplace {
public:
    // Answers 1 Yes, 2 No, 3 Yes to All, 4 No to All, 5 Cancel, 0 when the
    // window was closed without a button. A file that cannot be described
    // raises to the caller.
    long Confirm(const std::string& SrcFile, const std::string& DstFile);

    long ResultCode() const { return resultCode_; }
    const std::string& LblFileDest() const { return lblFileDest_; }
    const std::string& LblFileSrc() const { return lblFileSrc_; }

private:
    long resultCode_ = 0;
    std::string lblFileDest_;
    std::string lblFileSrc_;
};

}  // namespace AttachmentShelf
