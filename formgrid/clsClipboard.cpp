// The clipboard's text, step by step as the clipboard takes it: a block
// allocated, filled and handed over, or found, read and left to the clipboard.
#include "TableBinder/clsClipboard.h"

#include <algorithm>

#include "TableBinder/messages.h"
#include "orlan/clipboard/Clipboard.h"
#include "orlan/value/Conversions.h"

namespace TableBinder {

namespace clip = orlan::clipboard;

orlan::Variant clsClipboard::SetText(const std::string& strText) {
    orlan::Variant result(false);
    const std::vector<unsigned char> bytes = clip::TextBytes(strText);
    std::unique_ptr<clip::MemoryBlock> block = clip::MemoryBlock::Allocate(bytes.size());
    if (!block) return orlan::CVErr(kCannotAlloc);

    if (unsigned char* target = block->Lock()) {
        std::copy(bytes.begin(), bytes.end(), target);
        block->Unlock();
        clip::Clipboard clipboard;
        if (!clipboard.Open()) {
            result = orlan::CVErr(kCannotOpen);
        } else {
            if (!clipboard.Empty())
                result = orlan::CVErr(kCannotEmpty);
            else if (!clipboard.SetData(clip::kFormatText, block))
                result = orlan::CVErr(kCannotSetData);
            if (!clipboard.Close()) result = orlan::CVErr(kCannotClose);
        }
    } else {
        result = orlan::CVErr(kCannotLock);
    }
    // A block the clipboard did not take is still ours to free.
    if (block && !clip::Free(block)) result = orlan::CVErr(kCannotFree);
    return result;
}

orlan::Variant clsClipboard::GetText() {
    if (!clip::IsFormatAvailable(clip::kFormatText)) return orlan::CVErr(kFormatNotAvailable);
    clip::Clipboard clipboard;
    if (!clipboard.Open()) return orlan::CVErr(kCannotOpen);

    orlan::Variant result{std::string()};
    std::string text;
    if (clip::MemoryBlock* block = clipboard.GetData(clip::kFormatText)) {
        const std::size_t size = block->Size();
        if (const unsigned char* bytes = block->Lock()) {
            text = clip::TextFromBytes(bytes, size);
            block->Unlock();
        } else {
            result = orlan::CVErr(kCannotLock);
        }
    } else {
        result = orlan::CVErr(kCannotGetData);
    }
    if (!clipboard.Close()) result = orlan::CVErr(kCannotClose);
    if (!result.IsError()) result = text;
    return result;
}

std::string clsClipboard::ErrorText(std::int32_t lngError) const {
    switch (orlan::CInt(orlan::Variant(lngError))) {
        case kFormatNotAvailable: return messages::kClipboardFormatNotAvailable;
        case kCannotOpen: return messages::kCannotOpenClipboard;
        case kCannotGetData: return messages::kCannotGetClipboardData;
        case kCannotLock: return messages::kCannotGlobalLock;
        case kCannotClose: return messages::kCannotCloseClipboard;
        case kCannotAlloc: return messages::kCannotGlobalAlloc;
        case kCannotEmpty: return messages::kCannotEmptyClipboard;
        case kCannotSetData: return messages::kCannotSetClipboardData;
        case kCannotFree: return messages::kCannotGlobalFree;
        default: return messages::kUnknownClipboardError;
    }
}

}  // namespace TableBinder
