// The three programs, run for real, refuse what they cannot work with in one line on standard
// error that names the program and the cause: a bad flag, a full or read-only data folder, a port
// that is taken.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each case forks a child, feeds its standard error into a pipe and gathers that text with the
// exit code in an Outcome, which ExpectOneLine then judges. The hook given to RunProgram runs
// between fork and exec, so a test can limit file sizes or drop rights in the child without
// touching the test process. The fixture makes a fresh temporary folder for each test and removes
// it afterwards, whatever permissions the test left on it.
struct Outcome {
    // Stays -1 when the pipe cannot be made, which matches no exit code expected here.
    int Exit = -1;
    std::string Errors;
};

// Found from the running test binary, not the working directory: /b/tests/play gives /b after two
// parent steps, and so /b/bin/tandor.
fs::path Program(const std::string& name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name;
}

/// Runs the program with a time limit; `inChild` runs in the child before it starts.
Outcome RunProgram(
    const std::string& name, std::vector<std::string> args, const std::function<void()>& inChild = [] {}) {
    int errPipe[2];
    if (pipe(errPipe) != 0) return {};
    const std::string path = Program(name).string();
    pid_t child = fork();
    if (child == 0) {
        dup2(errPipe[1], STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(errPipe[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Standard error is already redirected here, so whatever the hook prints also lands in
        // Errors.
        inChild();
        alarm(60); // a program that does not refuse at once is stopped, and fails the case
        // The pointers lead into path and args, which both live until execv replaces the process;
        // the list must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // The parent's write end must go first, or the read loop below would never see the end of the
    // stream.
    close(errPipe[1]);
    Outcome outcome;
    char buffer[512];
    // Read to the end before waiting: a child that filled the pipe would block, and never exit, if
    // nobody were reading.
    for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;)
        outcome.Errors.append(buffer, std::size_t(n));
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal becomes 128 plus its number, so a run stopped by the alarm (SIGALRM, 14)
    // gives 142 and not an ordinary exit code.
    outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

void ExpectOneLine(const Outcome& outcome, const std::string& program, const std::string& cause, int exit) {
    EXPECT_EQ(outcome.Exit, exit) << outcome.Errors;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(outcome.Errors.rfind(program + ": ", 0), 0u) << outcome.Errors;
    EXPECT_NE(outcome.Errors.find(cause), std::string::npos) << outcome.Errors;
    // The first newline must also be the last character: in "tandor: x\n" it is at 9 and the size
    // is 10. Empty text would pass here, as npos equals 0 - 1 unsigned, but the prefix check fails
    // it.
    EXPECT_EQ(outcome.Errors.find('\n'), outcome.Errors.size() - 1) << "one line: " << outcome.Errors;
}

class ProgramRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/tandor-refusal-XXXXXX";
        Folder = mkdtemp(pattern);
    }
    void TearDown() override {
        // The read-only test takes the write permission away; without it back, entries in the
        // folder could not be deleted.
        fs::permissions(Folder, fs::perms::owner_all);
        fs::remove_all(Folder);
    }
    fs::path Folder;
};

TEST_F(ProgramRefusal, ABadFlagIsOneLineAndExitTwo) {
    struct Case {
        const char* Program;
        std::vector<std::string> Args;
        const char* Cause;
    };
    for (const Case& c : std::vector<Case>{
             {"tandor", {"--no-such-flag"}, "--no-such-flag"},
             {"tandor", {"--size", "huge"}, "--size"},
             {"tandor-server", {"serve", "--data-dir", "/tmp", "--listen", "nowhere"}, "HOST:PORT"},
             {"tandor-server", {"serve", "--no-such-flag", "--data-dir", "/tmp"}, "--no-such-flag"},
             {"tandor-tools", {"bake", "--no-such-flag"}, "--no-such-flag"},
         }) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Args.front());
        // Bad usage exits with 2, while the folder and port refusals below exit with 1.
        ExpectOneLine(RunProgram(c.Program, c.Args), c.Program, c.Cause, 2);
    }
}

TEST_F(ProgramRefusal, AFullDataFolderIsOneLine) {
    // A file size limit makes every write fail as on a full disk.
    auto full = [] {
        // Both the ignored signal and the limit survive execv. Without the ignore, the first write
        // past the limit would kill the program instead of returning an error. The limit covers
        // files, not pipes, so the message still gets out.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
    };
    const std::string folder = Folder.string();
    ExpectOneLine(RunProgram("tandor", {"--data-dir", folder}, full), "tandor", folder + " is full", 1);
    ExpectOneLine(
        RunProgram("tandor-server", {"serve", "--data-dir", folder, "--listen", "127.0.0.1:0"}, full),
        "tandor-server", folder + " is full", 1);
    // The expected prefix is "bake", not the program's name, and no folder is passed, so only the
    // end of the message is checked.
    ExpectOneLine(RunProgram("tandor-tools", {"bake"}, full), "bake", "is full", 1);
}

TEST_F(ProgramRefusal, AReadOnlyDataFolderIsOneLine) {
    // mkdtemp gives access to the owner alone; group and others need read and execute here so that
    // the child, as nobody, fails on writing and not on entering.
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permissions do not bind the super-user: the child becomes nobody first.
    auto withoutRights = [] {
        // The group goes first, since after setuid the process may no longer change it. Exit 3
        // fails the case if either call fails; for an ordinary user the hook does nothing.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    };
    const std::string folder = Folder.string();
    ExpectOneLine(RunProgram("tandor", {"--data-dir", folder}, withoutRights), "tandor",
                  folder + " is not writable", 1);
    ExpectOneLine(RunProgram("tandor-server", {"players", "--data-dir", folder}, withoutRights),
                  "tandor-server", folder + " is not writable", 1);
}

TEST_F(ProgramRefusal, APortInUseIsOneLine) {
    int taken = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in address{};
    // The port stays zero, so the system picks a free one, and getsockname below reads back which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    socklen_t length = sizeof address;
    getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    ExpectOneLine(RunProgram("tandor-server", {"serve", "--data-dir", Folder.string(), "--listen", port}),
                  "tandor-server", "cannot listen on " + port + ": the port is in use", 1);
    // The main address can be bound here, so the refusal has to come from the upload address.
    ExpectOneLine(RunProgram("tandor-server", {"serve", "--data-dir", Folder.string(), "--listen",
                                               "127.0.0.1:0", "--upload-listen", port}),
                  "tandor-server", "cannot listen on " + port, 1);
    close(taken);
}

} // namespace
