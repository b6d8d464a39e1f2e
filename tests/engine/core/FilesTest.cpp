/*
 * Exercises file and preference storage on the real file system, in a new temporary folder for
 * each test. Cases that need a file size limit or fewer rights run in a forked child, which
 * answers by exit code or through a pipe, so the test process keeps its own limits and user. The
 * preference tests use the same fixture and reopen the saved file to see what reached the disk.
 */
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tandor-files-XXXXXX";
        Dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(Dir); }
    // Counts folders as well as files, at every depth: an empty new/data counts as 2.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::recursive_directory_iterator(Dir), {}));
    }
    fs::path Dir;
};

} // namespace

using FilesTest = TempFolder;
using PreferencesTest = TempFolder;

TEST_F(FilesTest, WritesCreateFoldersAndReadBack) {
    fs::path path = Dir / "a" / "b" / "data.bin";
    std::vector<uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    ASSERT_TRUE(Files::WriteText(path, "h\xC3\xA9", true));
    // Three bytes of byte-order mark, one for h and two for the accented letter.
    EXPECT_EQ(Files::ReadBytes(path)->size(), 6u);
    EXPECT_EQ(Files::ReadText(path), "h\xC3\xA9"); // the byte-order mark is skipped
    EXPECT_FALSE(Files::ReadText(Dir / "missing").has_value());
    EXPECT_FALSE(Files::ReadBytes(Dir).has_value()); // a folder is no file
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    fs::path path = Dir / "save.json";
    ASSERT_TRUE(Files::WriteText(path, "old contents"));
    // A child process whose file size limit stops the write part-way, as a full disk would.
    pid_t child = fork();
    if (child == 0) {
        // By default this signal kills the process; when it is ignored, the write past the limit
        // returns an error that WriteText can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool ok = Files::WriteText(path, std::string(4096, 'x'), false, &error);
        // Exit code 0 means the write failed and the error names the file, 1 that it succeeded, 2
        // that the name is missing. _exit skips the exit handlers and stream flushing that the
        // child inherited from the test process.
        _exit(ok ? 1 : (error.find("save.json") != std::string::npos ? 0 : 2));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Files::ReadText(path), "old contents");
    EXPECT_EQ(FileCount(), 1u);

    std::string error;
    // The parent of this path is a regular file, so no folder can be made there.
    EXPECT_FALSE(Files::WriteText(Dir / "save.json" / "inside", "x", false, &error));
    EXPECT_FALSE(error.empty());
}

// The answer of a child process, so that a file size limit or a lower user stays in it.
std::string FolderProblemInChild(const fs::path& folder, const std::function<void()>& limit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Runs after the fork, so whatever it lowers applies to the child alone.
        limit();
        std::string line = Files::FolderProblem(folder, "data folder").value_or("none");
        _exit(write(pipeEnds[1], line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1);
    }
    // The parent has to close its own copy of the write end, or the read loop below would never
    // see the end of the pipe.
    close(pipeEnds[1]);
    std::string line;
    char buffer[256];
    // A read may return only part of the answer, so pieces are joined until it gives 0 at the end
    // or -1 on an error. The child is waited for only after this.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, size_t(n));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return line;
}

TEST_F(FilesTest, AFolderProblemIsOneLineThatSaysFullOrNotWritable) {
    fs::path folder = Dir / "new" / "data";
    EXPECT_EQ(Files::FolderProblem(folder, "data folder"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(FileCount(), 2u) << "the test file is gone again";

    // A disk that takes no more bytes, as a full one does.
    EXPECT_EQ(FolderProblemInChild(folder,
                                   [] {
                                       std::signal(SIGXFSZ, SIG_IGN);
                                       rlimit none{0, 0};
                                       setrlimit(RLIMIT_FSIZE, &none);
                                   }),
              "the data folder " + folder.string() + " is full");

    // A folder of someone else's: the owner (even root) is not checked, so the child gives up
    // its rights first.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(FolderProblemInChild(folder,
                                   [] {
                                       // The group goes first, because a process that has given up
                                       // root may no longer change it. If either call fails, the
                                       // child exits without writing, and the empty answer fails
                                       // the comparison.
                                       if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                                           _exit(3);
                                   }),
              "the data folder " + folder.string() + " is not writable");
    fs::permissions(folder, fs::perms::owner_all);

    ASSERT_TRUE(Files::WriteText(Dir / "plain", "x"));
    std::optional<std::string> notAFolder = Files::FolderProblem(Dir / "plain" / "data", "data folder");
    ASSERT_TRUE(notAFolder.has_value());
    // rfind with position 0 matches only at the start, so the text may go on with a reason that
    // differs between systems.
    EXPECT_EQ(
        notAFolder->rfind("the data folder " + (Dir / "plain" / "data").string() + " cannot be created", 0),
        0u)
        << *notAFolder;
    EXPECT_EQ(notAFolder->find('\n'), std::string::npos);
}

TEST_F(PreferencesTest, ValuesPersistByTypeOnlyWhenSaved) {
    fs::path file = Dir / "prefs" / "preferences.json";
    {
        // This object is gone before the file is opened again, so the values below can only come
        // from disk. "Unsaved" is set after Save and must be lost, which shows that destruction
        // doesn't write.
        Preferences prefs(file);
        prefs.SetString("Preferences.Name", "Ann");
        prefs.SetFloat("Preferences.Volume", 0.1f);
        prefs.SetInt("Preferences.Tier", -3);
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        EXPECT_EQ(prefs.GetInt("Preferences.Volume", 7), 7); // another type gives the fallback
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Unsaved", 1);
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetString("Preferences.Name"), "Ann");
    EXPECT_EQ(prefs.GetFloat("Preferences.Volume"), 0.1f);
    EXPECT_EQ(prefs.GetInt("Preferences.Tier"), -3);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_FALSE(prefs.HasKey("Unsaved"));
    EXPECT_EQ(prefs.GetString("Missing", "x"), "x");
}

TEST_F(PreferencesTest, MalformedFileIsLoggedAndReplacedOnSave) {
    fs::path file = Dir / "preferences.json";
    ASSERT_TRUE(Files::WriteText(file, "{ not json"));
    // Must exist before the Preferences object, whose constructor reads the file and logs the
    // error.
    LogCapture capture;
    Preferences prefs(file);
    EXPECT_EQ(capture.Count(LogType::Error, "could not be read"), 1);
    prefs.SetInt("A", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetInt("A"), 1);
    EXPECT_FALSE(Preferences().Save()); // no file bound
}
