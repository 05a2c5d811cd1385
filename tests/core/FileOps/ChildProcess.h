#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ondravell::testing {

// The failures the running test has had so far.
inline int failuresSoFar() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

// Runs `body` in a forked child. The child's own failures fail the test; a child that ends with 77 skips
// it, saying `skipped`.
inline void inChild(const std::function<void()>& body, const std::string& skipped) {
    const int before = failuresSoFar();
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        std::fflush(stdout);
        ::_exit(failuresSoFar() > before ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << skipped;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

// Runs `body` as a user whom modes keep out: this process when it is not root; as root (whom no mode
// keeps out), a child that gives `folders` to the user "nobody" and becomes that user.
inline void withoutPrivileges(const std::vector<std::filesystem::path>& folders,
                              const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t nobody = 65534;
    inChild(
        [&] {
            for (const std::filesystem::path& folder : folders)
                if (::chown(folder.c_str(), nobody, nobody) != 0)
                    ::_exit(77);
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(77);
            body();
        },
        "cannot become a user without privileges");
}

} // namespace ondravell::testing
