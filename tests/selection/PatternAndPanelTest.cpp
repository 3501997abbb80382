#include "selection/FolderPanel.h"
#include "selection/PatternMake.h"

#include <gtest/gtest.h>

#include <map>

using namespace vellum::selection;

TEST(PatternMakeTest, AllRows) {
    struct Case {
        bool lzhUse, lzhAvail, lzhExe, x, lha, cabUse, cabAvail, cabExe;
        const char* pattern;
    } cases[] = {
        {true, true, false, false, false, false, false, false, "*.LZH"},
        {true, true, true, false, true, false, false, false, "*.LZH;*.EXE;*.LHA"},
        {true, true, true, true, true, false, false, true, "*.LZH;*.EXE;*.X;*.LHA"},
        {false, false, false, false, false, true, true, false, "*.CAB"},
        {false, true, true, true, true, true, true, true, "*.CAB;*.EXE"},
        {true, true, false, true, false, true, true, false, "*.LZH;*.CAB;*.X"},
        {true, true, false, false, true, true, true, true, "*.LZH;*.CAB;*.EXE;*.LHA"},
        {true, false, true, true, true, true, false, true, "abcdzyxw.___"},
        {false, true, true, false, false, false, true, true, "abcdzyxw.___"},
    };
    for (const Case& c : cases) {
        vellum::AppSettings s;
        s.LzhProfile.Use = c.lzhUse;
        s.LzhProfile.Available = c.lzhAvail;
        s.LzhProfile.Exe = c.lzhExe;
        s.LzhProfile.X = c.x;
        s.LzhProfile.Lha = c.lha;
        s.CabProfile.Use = c.cabUse;
        s.CabProfile.Available = c.cabAvail;
        s.CabProfile.Exe = c.cabExe;
        EXPECT_EQ(Pattern_Make(s), c.pattern);
    }
}

TEST(DestinationTextTest, Table) {
    std::pair<const char*, const char*> cases[] = {
        {"C:\\", "C:\\"},
        {"c:\\work\\out", "C:\\WORK\\OUT\\"},
        {"C:\\A\\B", "C:\\A\\B\\"},
        {"C:\\A\\B\\C", "C:\\A\\...\\C\\"},
        {"D:\\WORK\\DATA\\OUT\\X", "D:\\WORK\\...\\X\\"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(DestinationText(in), out);
}

namespace {

// Drives and folders in memory: a drive is ready when it has a current folder.
struct MemoryPanel : PanelLists {
    std::map<char, std::string> current; // ready drives and their current folders
    std::map<std::string, bool> folders; // folders that can be opened
    std::string drive = "c:";
    std::string folder = "C:\\";
    int changes = 0;

    std::string Drive() const override { return drive; }
    bool SelectDrive(const std::string& p) override {
        char l = static_cast<char>(std::toupper(p[0]));
        if (l < 'C' || l > 'F')
            return false;
        std::string d{static_cast<char>(std::tolower(l)), ':'};
        if (d != drive) {
            drive = d;
            ++changes;
            Drive_Change(*this, d);
        }
        return current.count(l) > 0;
    }
    void ShowDrive(const std::string& p) override {
        drive = std::string{static_cast<char>(std::tolower(p[0])), ':'};
    }
    std::string Folder() const override { return folder; }
    bool OpenFolder(const std::string& p) override {
        std::string target = p;
        if (p.size() == 2) {
            auto it = current.find(static_cast<char>(std::toupper(p[0])));
            if (it == current.end())
                return false;
            target = it->second;
        }
        if (!folders.count(target))
            return false;
        folder = target;
        return true;
    }
};

} // namespace

TEST(FolderPanelTest, NotReadyDriveFallsBack) {
    MemoryPanel p;
    p.current = {{'C', "C:\\"}, {'E', "E:\\"}};
    p.folders = {{"C:\\", true}, {"C:\\ARC", true}, {"E:\\", true}};
    p.folder = "C:\\ARC";
    EXPECT_FALSE(p.SelectDrive("d:"));
    EXPECT_EQ(p.drive, "c:");
    EXPECT_EQ(p.folder, "C:\\ARC");
    EXPECT_TRUE(p.SelectDrive("e:"));
    EXPECT_EQ(p.folder, "E:\\");
}

TEST(FolderPanelTest, RestoreFallsBackToTheWorkingFolder) {
    MemoryPanel p;
    p.current = {{'C', "C:\\"}, {'E', "E:\\"}};
    p.folders = {{"C:\\", true}, {"C:\\WORK", true}, {"E:\\", true}, {"E:\\IN", true}};
    Folder_Restore(p, "E:\\IN", "C:\\WORK");
    EXPECT_EQ(p.folder, "E:\\IN");
    EXPECT_EQ(p.drive, "e:");
    Folder_Restore(p, "E:\\GONE", "C:\\WORK");
    EXPECT_EQ(p.folder, "C:\\WORK");
    EXPECT_EQ(p.drive, "c:");
    Folder_Restore(p, "D:\\X", "C:\\WORK"); // a drive that is not ready
    EXPECT_EQ(p.folder, "C:\\WORK");
    EXPECT_EQ(p.drive, "c:");
}

TEST(FolderPanelTest, DirCopyNeedsAFolder) {
    MemoryPanel p;
    p.current = {{'C', "C:\\"}, {'E', "E:\\"}};
    p.folders = {{"C:\\", true}, {"E:\\", true}, {"E:\\ARC", true}};
    p.folder = "C:\\";
    Dir_Copy(p, "DATA1.LZH");
    EXPECT_EQ(p.folder, "C:\\");
    EXPECT_EQ(p.changes, 0);
    Dir_Copy(p, "E:\\ARC\\DATA1.LZH");
    EXPECT_EQ(p.folder, "E:\\ARC");
    EXPECT_EQ(p.drive, "e:");
    Dir_Copy(p, "C:\\DATA1.LZH");
    EXPECT_EQ(p.folder, "C:\\");
}
