/*
 * Checks that SafeFile::Write replaces a file whole or not at all, and that MakeDirectories builds
 * a private path or names the obstacle. The tests work on real files, links, pipes and sockets in
 * a scratch directory held by the fixture. Disk errors are brought about by handing Write its own
 * set of write, fsync and rename functions through Options. Several tests end by comparing the
 * full directory listing, which is how a forgotten temporary file shows up.
 */
#include "engine/core/SafeFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;
using eng::SafeFile;

// A file that cannot be opened reads as an empty string, so a missing file never passes for one
// with the expected content.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SafeFileTest : public ::testing::Test {
protected:
    std::string P(const std::string& name) const { return scratch_.File(name); }
    // Tests compare this list as a whole with names written in sorted order, dot files first.
    std::vector<std::string> Names() const { return scratch_.Names(); }
    test_support::TempDir scratch_{"cw-safefile"};
    const fs::path dir_{scratch_.path()};
};

// Whatever is not a regular file stays what it was, and the one line says what it is.
TEST_F(SafeFileTest, RefusesEveryTargetThatIsNotARegularFile) {
    fs::create_directory(P("folder"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    // The target is relative to the link's own directory. Write follows the link, so the error
    // speaks of a directory and not of a link.
    fs::create_directory_symlink("folder", P("link-to-folder"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = P("sock");
    // The strict comparison leaves room for the terminating zero, which the zeroed addr already
    // supplies after the copy.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    // Binding creates the socket's node in the directory. The node outlives the close of the
    // descriptor, so its type can still be checked at the end.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        std::string name, says;
    };
    std::vector<Case> cases = {
        {"folder", "is a directory"},
        {"pipe", "is a named pipe"},
        {"sock", "is a socket"},
        {"link-to-folder", "is a directory"},
    };
    // A device node of our own making (the one /dev/full is), never a real device's path.
    if (::geteuid() == 0 && ::mknod(P("full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        cases.push_back({"full", "is a character device"});
    for (const Case& c : cases) {
        std::string error;
        // The refusal must come without a blocking open: opening the pipe for writing would wait
        // for a reader, and this test has none.
        EXPECT_FALSE(SafeFile::Write(P(c.name), std::string_view("bytes"), error)) << c.name;
        EXPECT_NE(error.find(P(c.name)), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    ::close(sock);
    EXPECT_TRUE(fs::is_directory(P("folder")));
    EXPECT_TRUE(fs::is_fifo(P("pipe")));
    EXPECT_TRUE(fs::is_socket(P("sock")));
    EXPECT_TRUE(fs::is_empty(P("folder")));
    // The device case exists only when run as root and mknod succeeded, so its check depends on
    // whether it was added.
    if (cases.back().name == "full") {
        EXPECT_TRUE(fs::is_character_file(P("full")));
    }
}

TEST_F(SafeFileTest, WritesThroughALinkAndKeepsTheModeAndTheLink) {
    std::ofstream(P("real")) << "old";
    // The mode is set outright because the one a new file gets depends on the umask.
    fs::permissions(P("real"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real", P("link"));
    // This resolves only once the directory "nowhere" exists, and then leads back to "fresh"
    // beside the link. Write has to create that file and leave the link pointing at it.
    fs::create_symlink("nowhere/../fresh", P("dangling"));
    fs::create_directory(P("nowhere"));
    std::string error;
    ASSERT_TRUE(SafeFile::Write(P("link"), std::string_view("new"), error)) << error;
    ASSERT_TRUE(SafeFile::Write(P("dangling"), std::string_view("made"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(P("link")));
    EXPECT_EQ(Slurp(P("real")), "new");
    EXPECT_EQ(fs::status(P("real")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(P("dangling")));
    EXPECT_EQ(Slurp(P("fresh")), "made");

    // A link to itself can never be resolved, so Write must report an error instead of following
    // it forever or replacing it.
    fs::create_symlink("loop", P("loop"));
    EXPECT_FALSE(SafeFile::Write(P("loop"), std::string_view("x"), error));
    EXPECT_NE(error.find("cannot open it"), std::string::npos) << error;
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "fresh", "link", "loop", "nowhere", "real"}));
}

// A write, flush or rename that fails leaves the old file whole and no temporary file.
TEST_F(SafeFileTest, AFailureMidwayLeavesTheOldFileAndNoTemporary) {
    std::ofstream(P("f")) << "old bytes";
    const std::string big(100000, 'x');
    struct Case {
        const char* what;
        SafeFile::Ops ops;
        const char* says;
    };
    const SafeFile::Ops& real = SafeFile::DefaultOps();
    // The first call really writes half of what it is given, 50000 bytes if Write passes all
    // 100000 at once, and later calls fail. The counter is shared because the lambda is copied
    // into the case table and all copies must count together.
    auto halfThenFull = [real, calls = std::make_shared<int>(0)](int fd, const void* d,
                                                                 std::size_t n) -> long {
        if ((*calls)++ == 0) return real.write(fd, d, n / 2);
        errno = ENOSPC;
        return -1;
    };
    // Each case swaps one operation and keeps the others real, so the failure strikes at a known
    // step. A write that returns 0 sets no errno, yet must end as a full disk and not be retried
    // without end.
    const Case cases[] = {
        {"disk full after half", {halfThenFull, real.fsync, real.rename}, "No space left on device"},
        {"nothing written",
         {[](int, const void*, std::size_t) -> long { return 0; }, real.fsync, real.rename},
         "No space left on device"},
        {"flush fails", {real.write, [](int) { return errno = EIO, -1; }, real.rename}, "cannot flush"},
        {"rename fails",
         {real.write, real.fsync, [](const char*, const char*) { return errno = EXDEV, -1; }},
         "cannot put it in place"},
    };
    for (const Case& c : cases) {
        SafeFile::Options options;
        // Options holds only a pointer, so the case table has to outlive the call.
        options.ops = &c.ops;
        std::string error;
        EXPECT_FALSE(SafeFile::Write(
            P("f"), std::span(reinterpret_cast<const std::uint8_t*>(big.data()), big.size()), error, options))
            << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(Slurp(P("f")), "old bytes") << c.what;
        EXPECT_EQ(Names(), std::vector<std::string>{"f"}) << c.what;
    }
}

// Temporary files of writers that are gone are removed; a live writer's, a lookalike name,
// and a directory are not.
TEST_F(SafeFileTest, RemovesTheLeftoversOfKilledWritesOnly) {
    // The child must be waited for: until then an ended process keeps its pid as a zombie and
    // could still pass for a live writer.
    const pid_t dead = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }();
    const std::string deadTemp = ".save.cwtmp-" + std::to_string(dead) + "-0badf00d";
    // The parent process stays alive during the test and is not the process calling Write, so it
    // stands for another writer at work.
    const std::string liveTemp = ".save.cwtmp-" + std::to_string(::getppid()) + "-12345678";
    std::ofstream(P(deadTemp)) << "half";
    // This leftover belongs to a different target name and is a pipe, yet it must go too: its
    // absence from the list below proves that cleanup covers the whole directory.
    ASSERT_EQ(::mkfifo(P(".other.cwtmp-" + std::to_string(dead) + "-aa").c_str(), 0600), 0);
    std::ofstream(P(liveTemp)) << "being written";
    std::ofstream(P("notes.cwtmp-1-2")) << "not ours: no leading dot";
    fs::create_directory(P(".dir.cwtmp-" + std::to_string(dead) + "-1"));
    std::string error;
    ASSERT_TRUE(SafeFile::Write(P("save"), std::string_view("whole"), error)) << error;
    EXPECT_EQ(Names(), (std::vector<std::string>{".dir.cwtmp-" + std::to_string(dead) + "-1", liveTemp,
                                                 "notes.cwtmp-1-2", "save"}));
}

// Two writers on one file: a reader only ever sees one of the two whole files.
TEST_F(SafeFileTest, ReadersNeverSeeAPartialFileWhileTwoWritersRace) {
    // The texts differ in both letter and length, so a mixture or a cut-off copy equals neither.
    const std::string a(20000, 'a'), b(30000, 'b');
    std::string error;
    // The file must exist before the reader starts, or an early read would come back empty and
    // count as torn.
    ASSERT_TRUE(SafeFile::Write(P("f"), a, error));
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& text) {
        SafeFile::Options fast;
        fast.sync = false;
        for (int i = 0; i < 300; ++i) {
            std::string e;
            if (!SafeFile::Write(P("f"), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, e,
                                 fast))
                ++failures;
        }
    };
    // Plain ints are enough: only the reader thread touches them until it is joined.
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (!stop) {
            const std::string got = Slurp(P("f"));
            ++reads;
            if (got != a && got != b) ++torn;
        }
    });
    std::thread w1(writer, a), w2(writer, b);
    w1.join(), w2.join();
    // Set only after both writers are done, so the reader keeps reading through all 600
    // replacements.
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
}

TEST_F(SafeFileTest, MakesMissingDirectoriesPrivateAndNamesWhatIsInTheWay) {
    std::string error;
    ASSERT_TRUE(SafeFile::MakeDirectories(P("a/b/c"), 0700, error)) << error;
    // The levels in between must get the private mode as well, not just the last one.
    for (const char* d : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(fs::status(P(d)).permissions() & fs::perms::all, fs::perms::owner_all) << d;
    std::ofstream(P("file")) << "x";
    EXPECT_FALSE(SafeFile::MakeDirectories(P("file/d"), 0700, error));
    // The message names the part of the path that blocks, "file", and not the requested "file/d".
    EXPECT_NE(error.find(P("file") + " is a file, not a directory"), std::string::npos) << error;
}

}  // namespace
