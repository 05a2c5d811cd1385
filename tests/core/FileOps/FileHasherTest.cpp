/*
 * Checks hashing of byte strings and of files under each of the five algorithms against fixed
 * digests, the exact parsing of algorithm names, the refusal of paths that are not regular files,
 * and the comparison of a stated digest. Byte-string digests are the reference for file digests,
 * so a file test passes only when reading the file in pieces gives the same result as hashing the
 * whole buffer at once. Files are made with TemporaryFolder and writeText, and whenever no digest
 * comes back the std::error_code out-parameter is expected to carry the reason.
 */
#include "core/FileOps/FileHasher.h"

#include "tests/core/FileOps/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <stop_token>
#include <sys/stat.h>
#include <unordered_set>

using namespace ondravell;
using ondravell::testing::TemporaryFolder;
using ondravell::testing::writeText;

namespace {

// Keyed by algorithm value, each pair holds lowercase hex digests. The long entries are split into
// adjacent literals, which the compiler joins into one string.
const std::map<HashAlgorithm::Value, std::pair<std::string, std::string>> knownDigests{
    // algorithm: (digest of no bytes, digest of "abc")
    {HashAlgorithm::md5, {"d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"}},
    {HashAlgorithm::sha1,
     {"da39a3ee5e6b4b0d3255bfef95601890afd80709", "a9993e364706816aba3e25717850c26c9cd0d89d"}},
    {HashAlgorithm::sha256,
     {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}},
    {HashAlgorithm::sha384,
     {"38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
      "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"}},
    {HashAlgorithm::sha512,
     {"cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931"
      "bd47"
      "417a81a538327af927da3e",
      "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d44"
      "23"
      "643ce80e2a9ac94fa54ca49f"}},
};

} // namespace

// Names are matched exactly, so case changes, a hyphenated spelling and the empty string all give
// no value. Building the unordered_set needs HashAlgorithm to be hashable, and a size of 5 shows
// that no two cases compare equal.
TEST(HashAlgorithmNames, ReadOnlyTheFiveExactRawValues) {
    ASSERT_EQ(HashAlgorithm::allCases.size(), 5u);
    for (HashAlgorithm algorithm : HashAlgorithm::allCases)
        EXPECT_EQ(HashAlgorithm::fromRawValue(algorithm.id()), algorithm);
    EXPECT_EQ(HashAlgorithm::fromRawValue("sha384"), HashAlgorithm::sha384);
    EXPECT_FALSE(HashAlgorithm::fromRawValue("SHA256"));
    EXPECT_FALSE(HashAlgorithm::fromRawValue("sha-256"));
    EXPECT_FALSE(HashAlgorithm::fromRawValue(""));
    EXPECT_EQ(HashAlgorithm(HashAlgorithm::sha1).displayName(), "SHA-1");
    EXPECT_EQ(HashAlgorithm(HashAlgorithm::md5).displayName(), "MD5");
    std::unordered_set<HashAlgorithm> distinct(HashAlgorithm::allCases.begin(),
                                               HashAlgorithm::allCases.end());
    EXPECT_EQ(distinct.size(), 5u);
}

TEST(FileHasherDigest, MatchesTheKnownVectorsOfEveryAlgorithm) {
    for (HashAlgorithm algorithm : HashAlgorithm::allCases) {
        // at() throws if an algorithm has no entry, so a new case without known digests fails
        // here.
        const auto& [empty, abc] = knownDigests.at(algorithm);
        EXPECT_EQ(FileHasher::hash("", algorithm), empty) << algorithm.id();
        EXPECT_EQ(FileHasher::hash("abc", algorithm), abc) << algorithm.id();
        // Hex takes two characters per byte; for example, SHA-256's 32 bytes give 64 characters.
        EXPECT_EQ(abc.size(), algorithm.digestSize() * 2);
    }
}

TEST(FileHasherDigest, OfAFileEqualsTheDigestOfItsBytesAcrossManyChunks) {
    TemporaryFolder folder;
    std::string bytes;
    // Appends multiples of 7919 in decimal, each followed by a comma, until there are at least (3
    // << 20) + 17 = 3145745 bytes. That size is odd, so it is no multiple of any power-of-two
    // chunk size and the last read is partial.
    for (std::int64_t i = 0; bytes.size() < (3u << 20) + 17; ++i)
        bytes += std::to_string(i * 7919) + ",";
    writeText(folder / "big.bin", bytes);
    for (HashAlgorithm algorithm : HashAlgorithm::allCases) {
        std::error_code error;
        EXPECT_EQ(FileHasher::hash(folder / "big.bin", algorithm, error), FileHasher::hash(bytes, algorithm));
        EXPECT_FALSE(error);
    }
    // Told to stop, it reads no further and gives no digest.
    std::stop_source stop;
    // The stop is requested before the call, so the hash is expected to give up without a digest
    // and report operation_canceled.
    stop.request_stop();
    std::error_code error;
    EXPECT_EQ(FileHasher::hash(folder / "big.bin", HashAlgorithm::sha256, error, stop.get_token()),
              std::nullopt);
    EXPECT_EQ(error, std::errc::operation_canceled);
}

TEST(FileHasherDigest, OfAnEmptyFileIsTheEmptyDigest) {
    TemporaryFolder folder;
    writeText(folder / "empty", "");
    std::error_code error;
    EXPECT_EQ(FileHasher::hash(folder / "empty", HashAlgorithm::md5, error),
              "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(FileHasherRefusal, ReportsAMissingFileAsAnError) {
    TemporaryFolder folder;
    std::error_code error;
    EXPECT_FALSE(FileHasher::hash(folder / "missing", HashAlgorithm::sha256, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileHasherRefusal, RefusesAFolder) {
    TemporaryFolder folder;
    std::error_code error;
    EXPECT_FALSE(FileHasher::hash(folder.path, HashAlgorithm::sha256, error));
    EXPECT_EQ(error, std::errc::is_a_directory);
}

// Opening a FIFO for reading normally blocks until a writer opens it, and this test never opens
// one, so a plain open would hang here. Only the presence of an error is checked, not which one.
TEST(FileHasherRefusal, RefusesAFifoWithoutWaitingForAWriter) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::error_code error;
    EXPECT_FALSE(FileHasher::hash(folder / "pipe", HashAlgorithm::md5, error));
    EXPECT_TRUE(error);
}

// /dev/zero is a character device that never reaches end of file, so reading it to the end would
// never finish.
TEST(FileHasherRefusal, RefusesADevice) {
    std::error_code error;
    EXPECT_FALSE(FileHasher::hash("/dev/zero", HashAlgorithm::md5, error));
    EXPECT_TRUE(error);
}

// Leading spaces, a trailing line feed and upper-case hex are all expected to be tolerated.
TEST(FileHasherVerify, AcceptsUpperCaseWithATrailingLineFeed) {
    EXPECT_TRUE(FileHasher::verify("abc", HashAlgorithm::sha256,
                                   "  BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n"));
}

// The second check passes the correct digest for "abc" with the input "abd", so a match must
// depend on the bytes and not only on the form of the value.
TEST(FileHasherVerify, RejectsWhiteSpaceInsideTheValue) {
    EXPECT_FALSE(FileHasher::verify("abc", HashAlgorithm::md5, "900150983cd24fb0 d6963f7d28e17f72"));
    EXPECT_FALSE(FileHasher::verify("abd", HashAlgorithm::md5, "900150983cd24fb0d6963f7d28e17f72"));
}
