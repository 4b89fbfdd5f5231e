#include "services/ZipUtility.h"
#include "tests/services/ArchiveFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using archive_fixture::Entry;
using archive_fixture::MakeArchive;
using Zip::ZipUtility;

using testing_support::ReadFile;

namespace {

struct RecordingCallback : Zip::UnzipCallback {
    void OnPostUnzip(const std::string& name) override { unpacked.push_back(name); }
    void OnFinished(bool result) override { results.push_back(result); }
    std::vector<std::string> unpacked;
    std::vector<bool> results;
};

// Paths come back relative to `folder`, so expectations don't depend on the temporary name, and
// sorted, because the iterator's order is unspecified. Directories are skipped: an empty stage
// folder left after a failure still counts as no files. `folder` itself must exist, or the
// iterator throws.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The archive with every entry marked as using the strong encryption this reader does not know.
std::string WithStrongEncryptionFlag(std::string bytes)
{
    struct Header {
        std::string_view signature;
        size_t flagsAt;
    };
    // A ZIP entry stores its flags twice, at offset 8 of the central directory header and offset 6
    // of the local header, so both copies are changed to agree. 0x41 is 0x01 (encrypted) plus 0x40
    // (strong encryption) in the low flag byte. Each search resumes 4 bytes on, just past the
    // signature it found.
    for (const Header header : { Header { "PK\x01\x02", 8 }, Header { "PK\x03\x04", 6 } }) {
        for (size_t at = bytes.find(header.signature); at != std::string::npos;
             at = bytes.find(header.signature, at + 4))
            bytes[at + header.flagsAt] = static_cast<char>(bytes[at + header.flagsAt] | 0x41);
    }
    return bytes;
}

}

TEST(ZipUtilityTest, UnpacksAPasswordProtectedPicture)
{
    testing_support::TempFolder folder;
    RecordingCallback callback;
    auto bytes = MakeArchive(archive_fixture::PictureEntries("pic1"), "secret");
    ASSERT_TRUE(ZipUtility::UnzipFromBytes(bytes, folder.Path() / "stage", "secret", callback, { "pic1" }));
    EXPECT_EQ(callback.results, std::vector<bool> { true });
    // Listing the parent of the target folder, not the target itself, also shows a file that was
    // written beside `stage`.
    EXPECT_EQ(FilesUnder(folder.Path()),
        (std::vector<std::string> {
            "stage/pic1/center.txt", "stage/pic1/origin.pdf", "stage/pic1/plan.txt", "stage/pic1/region.png" }));
    EXPECT_EQ(ReadFile(folder.Path() / "stage/pic1/region.png"), std::string(3000, 'r'));
}

TEST(ZipUtilityTest, FailsCleanlyOnBadArchives)
{
    auto good = MakeArchive(archive_fixture::PictureEntries("pic1"), "secret");
    struct Case {
        const char* what;
        std::string bytes;
        std::string password;
    };
    const Case cases[] = {
        { "wrong password", good, "Secret" },
        { "no password given", good, "" },
        { "truncated", good.substr(0, good.size() / 2), "secret" },
        { "not a zip", "hello", "secret" },
        { "parent entry", MakeArchive({ { "pic1/plan.txt", "p" }, { "pic1/../../evil.txt", "x" } }, "secret"),
            "secret" },
        { "absolute entry", MakeArchive({ { "/tmp/evil.txt", "x" } }, "secret"), "secret" },
        { "backslash entry", MakeArchive({ { "pic1\\..\\evil.txt", "x" } }, "secret"), "secret" },
        { "nothing in the top folder", MakeArchive({ { "456/plan.txt", "p" }, { "readme.txt", "x" } }, "secret"),
            "secret" },
        // Stray entries are skipped only when they are as safe as the rest.
        { "stray link beside the folder", MakeArchive({ { "pic1/plan.txt", "p" }, { "__MACOSX/x", "/etc", true } }, ""),
            "" },
        { "stray parent entry beside the folder",
            MakeArchive({ { "pic1/plan.txt", "p" }, { "__MACOSX/../../evil.txt", "x" } }, "secret"), "secret" },
        { "link entry", MakeArchive({ { "pic1/plan.txt", "/etc/passwd", true } }, ""), "" },
        // Also no leak: libzip keeps what it allocated for an entry it then cannot open.
        { "unknown encryption method",
            WithStrongEncryptionFlag(MakeArchive({ { "pic1/plan.txt", "p" }, { "pic1/center.txt", "c" } }, "")),
            "secret" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        RecordingCallback callback;
        EXPECT_FALSE(ZipUtility::UnzipFromBytes(c.bytes, folder.Path() / "stage", c.password, callback, { "pic1" }));
        EXPECT_EQ(callback.results, std::vector<bool> { false });
        EXPECT_TRUE(FilesUnder(folder.Path()).empty()) << "no file is left behind";
    }
}

TEST(ZipUtilityTest, SkipsStrayEntriesBesideTheTopFolder)
{
    testing_support::TempFolder folder;
    RecordingCallback callback;
    auto entries = archive_fixture::PictureEntries("pic1");
    entries.push_back({ "__MACOSX/", "" });
    entries.push_back({ "__MACOSX/pic1/._plan.txt", "resource fork" });
    entries.push_back({ "readme.txt", "made with care" });
    auto bytes = MakeArchive(entries, "secret");
    ASSERT_TRUE(ZipUtility::UnzipFromBytes(bytes, folder.Path() / "stage", "secret", callback, { "pic1" }));
    EXPECT_EQ(FilesUnder(folder.Path()),
        (std::vector<std::string> {
            "stage/pic1/center.txt", "stage/pic1/origin.pdf", "stage/pic1/plan.txt", "stage/pic1/region.png" }));
    EXPECT_EQ(callback.unpacked.size(), 4u) << "only the picture's entries are offered";
}

TEST(ZipUtilityTest, CapsTheUnpackedSize)
{
    testing_support::TempFolder folder;
    RecordingCallback callback;
    auto bytes = MakeArchive({ { "pic1/region.png", std::string(100000, 'r') } }, "");
    // The one entry unpacks to 100000 bytes, twice the 50000 passed as the limit, so the call must
    // fail and leave no partial file.
    EXPECT_FALSE(ZipUtility::UnzipFromBytes(bytes, folder.Path(), "", callback, { "pic1", 50000 }));
    EXPECT_TRUE(FilesUnder(folder.Path()).empty());
}

TEST(ZipUtilityTest, AcceptsOnlyNamesThatStayInside)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // The rule is stricter than staying inside: "a/.." and "./a" never leave the folder, yet both
    // are refused, as is the empty part in "a//b". A trailing slash, as in "a/", is accepted.
    const Case cases[] = {
        { "a/b.txt", true },
        { "a/", true },
        { "a", true },
        { "", false },
        { "/a", false },
        { "../a", false },
        { "a/../../b", false },
        { "a/..", false },
        { "./a", false },
        { "a//b", false },
        { "C:/a", false },
        { "a\\b", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZipUtility::IsSafeEntryName(c.name), c.safe);
    }
}
