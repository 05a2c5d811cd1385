/*
 * Exercises FileTree's copy, move, remove and isInside on real folders. The tests check what a
 * copy keeps: contents, modes, times, links, FIFOs, holes, extended attributes and ACLs. They also
 * check that neither copy nor move replaces an existing item or enters its own subtree, and that a
 * failure or kill half-way leaves the source whole and no part under the destination name. The
 * helpers in the anonymous namespace read and set raw file state through system calls,
 * independently of FileTree. Tests needing mounts run inside inPrivateMounts, and tests needing a
 * user whom modes restrict run inside withoutPrivileges.
 */
#include "core/FileOps/FileTree.h"

#include "tests/core/FileOps/ImmutableFile.h"
#include "tests/core/FileOps/PrivateMounts.h"
#include "tests/core/FileOps/TemporaryFolder.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace ondravell;
using ondravell::testing::ImmutableFile;
using ondravell::testing::inPrivateMounts;
using ondravell::testing::readText;
using ondravell::testing::TemporaryFolder;
using ondravell::testing::withoutPrivileges;
using ondravell::testing::writeText;
namespace fs = std::filesystem;
using FileTreeMoveAcrossFileSystems = ondravell::testing::AcrossFileSystems;

namespace {

// Uses lstat, so a link reports on itself rather than its target; on failure the zeroed struct
// comes back, so the checks that use it fail instead of reading garbage.
struct stat statOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// Stamps access and modification time with the same whole second; AT_SYMLINK_NOFOLLOW means a link
// would be stamped itself, not what it points to.
void setModificationTime(const fs::path& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Files larger than the limit cannot be written while it holds (EFBIG, the signal ignored).
class FileSizeLimit {
public:
    // The old limit is saved before changing it so the destructor can put it back. SIGXFSZ is
    // ignored so that an oversized write fails with EFBIG instead of ending the process. Only the
    // soft limit moves; the hard one stays at old_.rlim_max.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores both the limit and the earlier SIGXFSZ handler, so later tests in the same process
    // write without a cap.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limit in force before construction, restored on destruction.
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

// A file of `size` bytes holding only `data` at `offset`, the rest holes. False where the file system
// writes holes out.
bool writeSparse(const fs::path& file, off_t size, off_t offset, std::string_view data) {
    // O_TRUNC empties any earlier image, so each call starts from a file of holes only.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // ftruncate makes the whole `size` a hole and pwrite puts data only at `offset`; an empty
    // `data` writes zero bytes and still counts as written.
    bool written = fd >= 0 && ::ftruncate(fd, size) == 0 &&
                   ::pwrite(fd, data.data(), data.size(), offset) == static_cast<ssize_t>(data.size());
    if (fd >= 0)
        ::close(fd);
    // st_blocks counts 512-byte units, and the file counts as sparse only if under half its size
    // is allocated. For example, 1 GiB holding 4096 bytes of data uses a few KiB, far under 512
    // MiB.
    return written && statOf(file).st_blocks * 512 < size / 2;
}

std::string readAt(const fs::path& file, off_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file or failed read gives -1, which becomes an empty string below, so a comparison
    // against expected bytes fails visibly.
    ssize_t got = fd >= 0 ? ::pread(fd, bytes.data(), length, offset) : -1;
    if (fd >= 0)
        ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

// Reads the attribute of the item itself, not a link's target. Any failure gives nullopt: no such
// attribute, no support on the file system, or a value longer than the 4096-byte buffer.
std::optional<std::string> attribute(const fs::path& item, const char* name) {
    std::string value(4096, '\0');
    ssize_t length = ::lgetxattr(item.c_str(), name, value.data(), value.size());
    if (length < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(length));
    return value;
}

// Flags 0 create the attribute or replace an existing value.
bool setAttribute(const fs::path& item, const char* name, std::string_view value) {
    return ::lsetxattr(item.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A POSIX ACL in the form the kernel stores it: mode bits for owner, group and others, and one named
// user with read access, so the mask is read too.
std::string aclGivingUserRead(uid_t user, unsigned owner, unsigned group, unsigned other) {
    // Two 16-bit fields and one 32-bit id make eight bytes with no padding, so the array below can
    // be appended byte for byte in host order.
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t none = 0xffffffff;
    const Entry entries[] = {{0x01, std::uint16_t(owner), none},
                             {0x02, 4, user},
                             {0x04, std::uint16_t(group), none},
                             {0x10, 4, none},
                             {0x20, std::uint16_t(other), none}};
    std::string value(4, '\0');
    value[0] = 2;
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return value;
}

// Whether a file system takes an attribute of this kind, tried on a scratch file in `folder`.
bool takesAttribute(const fs::path& folder, const char* name, std::string_view value) {
    // The probe is removed whether or not the attribute was taken, so the folder is left as it
    // was.
    fs::path probe = folder / ".probe";
    writeText(probe, "");
    bool taken = setAttribute(probe, name, value);
    fs::remove(probe);
    return taken;
}

} // namespace

TEST(FileTreeCopy, KeepsContentsModesTimesLinksAndSpecialFiles) {
    TemporaryFolder folder;
    fs::path tree = folder / "tree";
    fs::create_directories(tree / "inner");
    writeText(tree / "inner" / "a.txt", "alpha");
    ::chmod((tree / "inner" / "a.txt").c_str(), 0640);
    setModificationTime(tree / "inner" / "a.txt", 1000000000);
    fs::create_symlink("inner/a.txt", tree / "link");
    fs::create_symlink("nowhere", tree / "dangling");
    // Asserted because not every file system can hold a FIFO, and the last check needs one.
    ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);
    ::chmod((tree / "inner").c_str(), 0750);
    // The folder's time is set after its file was written into it, because writing into it would
    // change it again.
    setModificationTime(tree / "inner", 1100000000);

    std::error_code error;
    ASSERT_TRUE(FileTree::copy(tree, folder / "copy", error)) << error.message();
    EXPECT_EQ(readText(folder / "copy" / "inner" / "a.txt"), "alpha");
    // Masking with 07777 drops the file-type bits and keeps permissions plus setuid, setgid and
    // sticky.
    EXPECT_EQ(statOf(folder / "copy" / "inner" / "a.txt").st_mode & 07777, 0640u);
    EXPECT_EQ(statOf(folder / "copy" / "inner" / "a.txt").st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(statOf(folder / "copy" / "inner").st_mode & 07777, 0750u);
    // Passes only if the copy sets a folder's time after filling it, since creating a.txt in it
    // changes that time.
    EXPECT_EQ(statOf(folder / "copy" / "inner").st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(fs::read_symlink(folder / "copy" / "link"), "inner/a.txt");
    // A dangling link is copied as a link with its target text, not followed and not dropped.
    EXPECT_EQ(fs::read_symlink(folder / "copy" / "dangling"), "nowhere");
    EXPECT_TRUE(S_ISFIFO(statOf(folder / "copy" / "pipe").st_mode));
}

TEST_F(FileTreeMoveAcrossFileSystems, KeepsHolesOnEveryCopyPath) {
    // 1 GiB apparent size; the check below allows at most 1 MiB allocated, so any copy path that
    // writes holes out fails it.
    constexpr off_t size = off_t{1} << 30;
    const std::string data(4096, 'd');
    // Data in the middle, data at the start only, and no data at all.
    const struct {
        off_t offset;
        std::string_view data;
    } layouts[] = {{size / 2, data}, {0, data}, {0, {}}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.offset);
        // Checked on every round, since each layout writes a fresh image.
        if (!writeSparse(disk / "image", size, layout.offset, layout.data))
            GTEST_SKIP() << "the file system writes holes out";
        // A copy on the disk, a move into memory, a copy there and a move back.
        std::error_code error;
        ASSERT_TRUE(FileTree::copy(disk / "image", disk / "copy", error)) << error.message();
        ASSERT_TRUE(FileTree::move(disk / "copy", memory / "moved", error)) << error.message();
        ASSERT_TRUE(FileTree::copy(memory / "moved", memory / "copy", error)) << error.message();
        ASSERT_TRUE(FileTree::move(memory / "copy", disk / "back", error)) << error.message();
        // With no data at all, reading 4096 bytes at offset 0 returns zeros from the hole.
        const std::string expected = layout.data.empty() ? std::string(data.size(), '\0') : data;
        // Checks the file that arrived in memory by a move and the one that came back to disk by
        // another move; each went through a copy first.
        for (const fs::path& file : {memory / "moved", disk / "back"}) {
            EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(size)) << file;
            EXPECT_LE(statOf(file).st_blocks * 512, 1 << 20) << file;
            EXPECT_EQ(readAt(file, layout.offset, data.size()), expected) << file;
        }
        // Cleared each round because copy and move never replace an existing item, so leftovers
        // would make the next round's move fail.
        fs::remove(disk / "back");
        fs::remove(memory / "moved");
    }
}

TEST(FileTreeAttributes, KeptOnCopiesAndMovesWhereTheTargetTakesThem) {
    TemporaryFolder disk;
    fs::create_directories(disk / "tmpfs");
    fs::create_directories(disk / "ramfs");
    // Runs with a private tmpfs of 16 MiB and a ramfs mounted under the test folder, so the mounts
    // stay out of the rest of the system.
    inPrivateMounts({{disk / "tmpfs", "tmpfs", "size=16m"}, {disk / "ramfs", "ramfs"}}, [&] {
        const std::string origin = "https://example.org/a.pdf";
        // Owner, group and other bits 6, 4 and 0 match the file's mode 0640, so the ACL agrees
        // with the chmod below.
        const std::string access = aclGivingUserRead(::geteuid(), 6, 4, 0);
        const std::string inherited = aclGivingUserRead(::geteuid(), 7, 5, 5);
        fs::create_directories(disk / "tree");
        writeText(disk / "tree" / "a.pdf", "pdf");
        ::chmod((disk / "tree" / "a.pdf").c_str(), 0640);
        // All three attributes must take on the source, or there is nothing to check; the run ends
        // early with a message.
        if (!setAttribute(disk / "tree" / "a.pdf", "user.xdg.origin.url", origin) ||
            !setAttribute(disk / "tree" / "a.pdf", "system.posix_acl_access", access) ||
            !setAttribute(disk / "tree", "system.posix_acl_default", inherited)) {
            std::fputs("the test folder's file system takes no attributes\n", stderr);
            ::_exit(77);
        }
        // Whether tmpfs takes user attributes and ACLs depends on the running kernel, so the
        // expectations are learnt by probing.
        const bool tmpfsTakesUser = takesAttribute(disk / "tmpfs", "user.probe", "1");
        const bool tmpfsTakesAcl = takesAttribute(disk / "tmpfs", "system.posix_acl_access", access);
        // Contents and mode are checked everywhere; each attribute is expected only where the
        // flags say the tree's file system takes it.
        auto expectKept = [&](const fs::path& tree, bool user, bool acl) {
            SCOPED_TRACE(tree);
            EXPECT_EQ(readText(tree / "a.pdf"), "pdf");
            EXPECT_EQ(statOf(tree / "a.pdf").st_mode & 0777, 0640u);
            EXPECT_EQ(attribute(tree / "a.pdf", "user.xdg.origin.url"),
                      user ? std::optional(origin) : std::nullopt);
            EXPECT_EQ(attribute(tree / "a.pdf", "system.posix_acl_access"),
                      acl ? std::optional(access) : std::nullopt);
            EXPECT_EQ(attribute(tree, "system.posix_acl_default"),
                      acl ? std::optional(inherited) : std::nullopt);
        };
        std::error_code error;
        EXPECT_TRUE(FileTree::copy(disk / "tree", disk / "copy", error)) << error.message();
        // A copy within the same file system keeps every attribute.
        expectKept(disk / "copy", true, true);
        EXPECT_TRUE(FileTree::move(disk / "tree", disk / "tmpfs" / "tree", error)) << error.message();
        expectKept(disk / "tmpfs" / "tree", tmpfsTakesUser, tmpfsTakesAcl);
        EXPECT_TRUE(FileTree::move(disk / "tmpfs" / "tree", disk / "tree", error)) << error.message();
        // Back on disk, the tree has only what tmpfs kept on the way; an attribute dropped there
        // does not return.
        expectKept(disk / "tree", tmpfsTakesUser, tmpfsTakesAcl);
        // A file system that refuses every attribute still takes the move.
        EXPECT_TRUE(FileTree::move(disk / "copy", disk / "ramfs" / "copy", error)) << error.message();
        EXPECT_EQ(readText(disk / "ramfs" / "copy" / "a.pdf"), "pdf");
        // The move still removed its source, even though none of the attributes could be kept.
        EXPECT_FALSE(fs::exists(disk / "copy"));
    });
}

TEST(FileTreeCopy, MakesAFileUnderAHiddenNameWhereNoUnnamedFileCanBeLinked) {
    TemporaryFolder disk;
    fs::create_directories(disk / "tmpfs");
    fs::create_directories(disk / "ramfs");
    inPrivateMounts({{disk / "tmpfs", "tmpfs", "size=16m"}, {disk / "ramfs", "ramfs"}}, [&] {
        // Without /proc an unnamed file has no name to be linked by.
        if (::mount("ondravell-test", "/proc", "tmpfs", 0, "size=1m") != 0)
            ::_exit(77);
        writeText(disk / "a", "a");
        // One Memory shared through options, so what the first copy learns about a folder is
        // reused by the second.
        FileTree::Memory memory;
        FileTree::Options options;
        options.memory = &memory;
        // Two copies into the same folder: the first finds unnamed files cannot be linked, the
        // second relies on the memory.
        for (const char* name : {"b", "c"}) {
            fs::path to = disk / name;
            std::error_code error;
            EXPECT_TRUE(FileTree::copy(disk / "a", to, error, options)) << error.message();
            EXPECT_EQ(readText(disk / name), "a");
        }
        // Learnt once, for the items after.
        EXPECT_EQ(memory.noUnnamedFiles, std::set<std::string>{disk.path.native()});
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(disk.path))
            names.insert(entry.path().filename());
        // Only the three files and the two mount points remain: no hidden name from the copies is
        // left behind.
        EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c", "ramfs", "tmpfs"}));
    });
}

TEST(FileTreeCopy, NeverReplacesAnExistingItem) {
    TemporaryFolder folder;
    writeText(folder / "a", "new");
    writeText(folder / "b", "old");
    std::error_code error;
    EXPECT_FALSE(FileTree::copy(folder / "a", folder / "b", error));
    // The refusal is reported as file_exists.
    EXPECT_EQ(error, std::errc::file_exists);
    // The existing item is untouched.
    EXPECT_EQ(readText(folder / "b"), "old");
}

TEST(FileTreeCopy, RefusesToCopyAFolderIntoItsOwnSubtree) {
    TemporaryFolder folder;
    fs::create_directories(folder / "tree" / "deep" / "er");
    fs::create_symlink(folder / "tree" / "deep", folder / "shortcut");
    std::error_code error;
    // Three targets inside the tree: deep in it, directly in it, and reached through a link that
    // resolves into it.
    EXPECT_FALSE(FileTree::copy(folder / "tree", folder / "tree" / "deep" / "er" / "copy", error));
    EXPECT_FALSE(FileTree::copy(folder / "tree", folder / "tree" / "copy", error));
    EXPECT_FALSE(FileTree::copy(folder / "tree", folder / "shortcut" / "copy", error));
    // The error is checked only after the last call, whose path runs through the shortcut link.
    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
    // Nothing was created under any of the spellings.
    EXPECT_FALSE(fs::exists(folder / "tree" / "copy"));
    EXPECT_FALSE(fs::exists(folder / "tree" / "deep" / "copy"));
}

TEST(FileTreeCopy, RemovesWhatItCreatedWhenItFailsHalfWay) {
    TemporaryFolder folder;
    fs::create_directories(folder / "tree" / "a" / "b");
    for (const char* name : {"1", "2", "3"})
        writeText(folder / "tree" / "a" / name, "small");
    // 3 MiB against a 1 MiB limit, so this file fails while the small ones fit and have already
    // been made in the copy.
    writeText(folder / "tree" / "a" / "b" / "big", std::string(3 << 20, 'x'));
    std::error_code error;
    bool copied;
    {
        // Scoped so the limit and the signal handler are back to their old state before the
        // checks.
        FileSizeLimit limit(1 << 20);
        copied = FileTree::copy(folder / "tree", folder / "copy", error);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(error, std::errc::file_too_large);
    // Everything the copy had made before the failure is removed, including the destination folder
    // itself.
    EXPECT_FALSE(fs::exists(folder / "copy"));
    // The source keeps its full 3 MiB.
    EXPECT_EQ(fs::file_size(folder / "tree" / "a" / "b" / "big"), 3u << 20);
}

TEST(FileTreeMove, NeverReplacesAnExistingItem) {
    TemporaryFolder folder;
    writeText(folder / "a", "moving");
    writeText(folder / "b", "staying");
    std::error_code error;
    EXPECT_FALSE(FileTree::move(folder / "a", folder / "b", error));
    // A refused move leaves both items as they were.
    EXPECT_EQ(readText(folder / "a"), "moving");
    EXPECT_EQ(readText(folder / "b"), "staying");
}

TEST_F(FileTreeMoveAcrossFileSystems, CarriesAWholeTree) {
    fs::create_directories(memory / "tree" / "inner");
    writeText(memory / "tree" / "inner" / "a.txt", "alpha");
    // A relative link, whose target text must come across unchanged.
    fs::create_symlink("inner", memory / "tree" / "link");
    setModificationTime(memory / "tree" / "inner" / "a.txt", 1000000000);
    std::error_code error;
    ASSERT_TRUE(FileTree::move(memory / "tree", disk / "tree", error)) << error.message();
    // The source is gone only once the whole tree arrived.
    EXPECT_FALSE(fs::exists(memory / "tree"));
    EXPECT_EQ(readText(disk / "tree" / "inner" / "a.txt"), "alpha");
    // The file's time is carried across file systems too.
    EXPECT_EQ(statOf(disk / "tree" / "inner" / "a.txt").st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(fs::read_symlink(disk / "tree" / "link"), "inner");
}

TEST_F(FileTreeMoveAcrossFileSystems, LeavesTheSourceWholeAndNothingElseWhenItCannotBeRemoved) {
    // What keeps the source from going whole: an immutable file (only root can mark one), or, for a user
    // whom modes keep out, a read-only folder, whose mode its copy keeps.
    auto moveStuckTree = [&](bool immutable) {
        // Each case uses its own folders, so the second run does not meet the first's leftovers.
        const fs::path from = disk / (immutable ? "immutable" : "read-only");
        const fs::path to = memory / (immutable ? "immutable" : "read-only");
        fs::create_directories(from / "tree" / "inner" / "locked");
        for (const char* name : {"a", "b", "c", "locked/d"})
            writeText(from / "tree" / "inner" / name, name);
        setModificationTime(from / "tree" / "inner" / "a", 1000000000);
        // Emplaced only in the immutable case; destroyed at the end of the lambda, which clears
        // the flag so the folder can be removed.
        std::optional<ImmutableFile> stuck;
        if (immutable) {
            stuck.emplace(from / "tree" / "inner" / "b");
            // Marking needs both root and a file system that supports the flag; without them this
            // case is skipped with a message.
            if (!stuck->applied()) {
                std::fputs("the file system or the process cannot mark files immutable\n", stderr);
                return;
            }
        } else {
            ::chmod((from / "tree" / "inner" / "locked").c_str(), 0555);
        }
        // A read-only folder of the user's in the destination, which no clearing away may open up.
        fs::create_directories(to / "theirs");
        writeText(to / "theirs" / "e", "e");
        ::chmod((to / "theirs").c_str(), 0555);
        std::error_code error;
        EXPECT_FALSE(FileTree::move(from / "tree", to / "tree", error));
        // An immutable file gives EPERM, a read-only folder EACCES.
        EXPECT_EQ(error, immutable ? std::errc::operation_not_permitted : std::errc::permission_denied);
        // The copy is gone whole, read-only folder and all, and the user's folder is as it was.
        EXPECT_EQ(std::distance(fs::directory_iterator(to), fs::directory_iterator()), 1);
        EXPECT_EQ(statOf(to / "theirs").st_mode & 07777, 0555u);
        EXPECT_EQ(readText(to / "theirs" / "e"), "e");
        for (const char* name : {"a", "b", "c", "locked/d"})
            EXPECT_EQ(readText(from / "tree" / "inner" / name), name);
        EXPECT_EQ(statOf(from / "tree" / "inner" / "a").st_mtim.tv_sec, 1000000000);
        if (!immutable) {
            EXPECT_EQ(statOf(from / "tree" / "inner" / "locked").st_mode & 07777, 0555u);
        }
        // Modes are opened up again so the temporary folders can be cleared; chmod on a folder
        // that was never locked does no harm.
        for (const fs::path& folder : {to / "theirs", from / "tree" / "inner" / "locked"})
            ::chmod(folder.c_str(), 0755);
    };
    {
        SCOPED_TRACE("an immutable file");
        moveStuckTree(true);
    }
    SCOPED_TRACE("a read-only folder");
    // Run as a user whom modes keep out, because modes would not stop root.
    withoutPrivileges({disk.path, memory.path}, [&] { moveStuckTree(false); });
}

TEST_F(FileTreeMoveAcrossFileSystems, NeverShowsAPartUnderTheFinalName) {
    // 3 MiB, three times the limit set in the child.
    writeText(memory / "big", std::string(3 << 20, 'x'));
    // Killed half-way: past 1 MiB the file-size limit's signal ends the moving or copying process.
    for (bool move : {true, false}) {
        SCOPED_TRACE(move ? "move" : "copy");
        // Forked so that the limit and the signal's default action end only the child.
        const pid_t child = ::fork();
        if (child == 0) {
            // Default action, so going past the limit ends the child rather than failing the
            // write.
            std::signal(SIGXFSZ, SIG_DFL);
            // Soft and hard limits both 1 MiB.
            rlimit limit{1 << 20, 1 << 20};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::error_code error;
            move ? FileTree::move(memory / "big", disk / "big", error)
                 : FileTree::copy(memory / "big", disk / "big", error);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must end by SIGXFSZ, not by reaching the exit below.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        // A kill half-way leaves nothing under the final name.
        EXPECT_FALSE(fs::exists(disk / "big"));
        EXPECT_EQ(fs::file_size(memory / "big"), 3u << 20);
        // A file is copied into an unnamed file, which goes with the process: nothing is left at all.
        EXPECT_TRUE(fs::is_empty(disk.path));
    }

    // The name taken while the copy was made: the copy goes away, the source stays.
    fs::remove_all(disk.path);
    // The destination is made again, empty, before its name is taken.
    fs::create_directory(disk.path);
    writeText(disk / "big", "taken");
    std::error_code error;
    // The name was taken before the move, so the move fails.
    EXPECT_FALSE(FileTree::move(memory / "big", disk / "big", error));
    EXPECT_EQ(readText(disk / "big"), "taken");
    // Only the existing file remains; no partial copy is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.path), fs::directory_iterator()), 1);
    // The source keeps its full size.
    EXPECT_EQ(fs::file_size(memory / "big"), 3u << 20);
}

TEST(FileTreeMove, RefusesAFolderIntoItsOwnSubtree) {
    TemporaryFolder folder;
    fs::create_directories(folder / "tree" / "inner");
    std::error_code error;
    EXPECT_FALSE(FileTree::move(folder / "tree", folder / "tree" / "inner" / "tree", error));
    // A refused move leaves the subtree in place.
    EXPECT_TRUE(fs::is_directory(folder / "tree" / "inner"));
}

TEST(FileTreeRemove, RemovesLinksButNotWhatTheyPointTo) {
    TemporaryFolder folder;
    writeText(folder / "outside", "keep me");
    fs::create_directories(folder / "tree" / "inner");
    fs::create_symlink(folder / "outside", folder / "tree" / "inner" / "link");
    fs::create_directory_symlink(folder.path, folder / "tree" / "up");
    std::error_code error;
    // The link "up" points at the folder holding the tree; removal must take the link, not descend
    // through it.
    EXPECT_TRUE(FileTree::remove(folder / "tree", error));
    EXPECT_FALSE(fs::exists(folder / "tree"));
    // The file a link pointed to survives.
    EXPECT_EQ(readText(folder / "outside"), "keep me");
}

TEST(FileTreeInside, KnowsAFolderAndItsSubtreeButNotItsNeighbours) {
    TemporaryFolder folder;
    fs::create_directories(folder / "tree" / "inner");
    fs::create_directories(folder / "treehouse");
    // A folder counts as inside itself.
    EXPECT_TRUE(FileTree::isInside(folder / "tree", folder / "tree"));
    EXPECT_TRUE(FileTree::isInside(folder / "tree" / "inner", folder / "tree"));
    // "treehouse" starts with the same letters as "tree" but is not inside it, so the check must
    // compare whole path components.
    EXPECT_FALSE(FileTree::isInside(folder / "treehouse", folder / "tree"));
    // A parent is not inside its child.
    EXPECT_FALSE(FileTree::isInside(folder.path, folder / "tree"));
}
