#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AttachmentShelf/AttachmentShelf.h"
#include "ShelfFixture.h"
#include "orlan/controls/ControlHost.h"
#include "orlan/testkit/ScopedEnvironment.h"

namespace AttachmentShelf::testing {

// A host form's handlers: each event is written down as one line, and the
// Cancel a handler answers can be set per event.
class RecordingEvents : public AttachmentShelfEvents {
public:
    void BeforeFileOpen(std::string& TheFileName, std::int16_t& Cancel) override {
        Note("BeforeFileOpen " + TheFileName, Cancel);
    }
    void BeforeFileDelete(std::string& TheFileName, std::int16_t& Cancel) override {
        Note("BeforeFileDelete " + TheFileName, Cancel);
    }
    void BeforeFileRename(std::string& TheFileName, std::int16_t& Cancel) override {
        Note("BeforeFileRename " + TheFileName, Cancel);
    }
    void BeforeFileClear(std::int16_t& Cancel) override { Note("BeforeFileClear", Cancel); }
    void AfterFileAdd(std::string& strFilePath, std::string& strFileName, std::string& strFileType,
                      double& dblFileSize) override {
        std::ostringstream line;
        line << "AfterFileAdd " << strFilePath << " " << strFileName << " " << strFileType << " " << dblFileSize;
        lines.push_back(line.str());
    }
    void AfterFileDelete(std::string& strFilePath, std::string& strFileName) override {
        lines.push_back("AfterFileDelete " + strFilePath + " " + strFileName);
    }
    void OpenFileViaDDE(std::string& ShellCmdLine, std::string& DDECmdLine, std::string& DDEApplication,
                        std::string& DDETopic) override {
        lines.push_back("OpenFileViaDDE " + ShellCmdLine + "|" + DDECmdLine + "|" + DDEApplication + "|" + DDETopic);
    }

    // Lines whose event name is the given one.
    long Count(const std::string& event) const {
        return static_cast<long>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(event, 0) == 0;
        }));
    }
    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    // The Cancel each Before event answers, by event name.
    std::map<std::string, std::int16_t> cancel;

private:
    void Note(const std::string& line, std::int16_t& Cancel) {
        EXPECT_EQ(Cancel, 0) << line;
        lines.push_back(line);
        const auto it = cancel.find(line.substr(0, line.find(' ')));
        if (it != cancel.end()) Cancel = it->second;
    }
};

// A form holding the control, with its own clipboard.
class ShelfControlTest : public ShelfTest {
protected:
    ShelfControlTest()
        : clipboardFolder("clipboard"),
          place("ORLAN_CLIPBOARD_DIR", clipboardFolder.Path().string()),
          events(std::make_shared<RecordingEvents>()),
          shelf(host) {
        shelf.SetEvents(events);
    }

    std::string Folder() const { return folder.Path().string(); }
    // Lists the test's folder with every switch on.
    void ShowFolder() {
        shelf.AllowOpen(true);
        shelf.AllowClear(true);
        shelf.AllowDelete(true);
        shelf.AllowFileDrop(true);
        shelf.AllowDirectoryCreate(true);
        shelf.AllowFileRename(true);
        shelf.FilePath(Folder());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : shelf.LvwFiles().Items()) names.push_back(item.text);
        return names;
    }
    void Select(std::initializer_list<std::string> names) {
        for (auto& item : shelf.LvwFiles().Items())
            item.selected = std::find(names.begin(), names.end(), item.text) != names.end();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : ui->Messages()) texts.push_back(message.text);
        return texts;
    }

    orlan::testkit::TemporaryFolder clipboardFolder;
    orlan::testkit::ScopedEnvironment place;
    orlan::controls::ControlHost host;
    std::shared_ptr<RecordingEvents> events;
    AttachmentShelf shelf;
};

}  // namespace AttachmentShelf::testing
