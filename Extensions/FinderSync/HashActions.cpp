/*
 * Offers a hash submenu and hashes the selected files, leaving out folders. The clipboard string
 * is read first, then the files are hashed on the background queue with progress messages, and the
 * clipboard write and toast are done back on the main queue. Services are captured by value into
 * each stage so that they outlast the menu call. When exactly one file is hashed and the earlier
 * clipboard text parses as a digest of the algorithm's length, the toast reports match or
 * mismatch. A stop request drops both the clipboard write and the toast.
 */
#include "Extensions/FinderSync/HashActions.h"

#include "Extensions/FinderSync/FinderSyncExtension.h"
#include "Extensions/FinderSync/ToastQueue.h"
#include "core/FileOps/FileHasher.h"
#include "core/SharedConfig/ODLocalized.h"
#include "core/SharedConfig/OndravellIPC.h"
#include "core/SharedConfig/ToastPayload.h"
#include "core/Support/PathRules.h"
#include "core/Support/UnicodeText.h"
#include "core/Support/Uuid.h"

#include <cstdint>
#include <stop_token>
#include <unicode/utf8.h>

namespace ondravell {

namespace {

constexpr std::string_view matchSymbol = "checkmark.seal.fill";
constexpr std::string_view mismatchSymbol = "xmark.seal.fill";

// Reads and hashes every file, telling the application before each file when there are several. A stop
// ends the run between two reads; what it gives then is not complete and goes nowhere.
HashActions::Run hashFiles(const std::vector<std::filesystem::path>& files, HashAlgorithm algorithm,
                           platform::DistributedNotificationCenter& center, const std::stop_token& stop) {
    // A single id serves every progress message of the run, so the application can treat them as
    // one display.
    const std::string progressID = makeUUIDString();
    const std::string title = ODLocalized("正在计算哈希…");
    const bool progress = files.size() >= HashActions::minimumFilesForProgress;
    const auto total = static_cast<std::int64_t>(files.size());
    // fileCount is set to the number of files before any reading. A file that yields no hash
    // therefore shows up in resultFor as hashes.size() falling below fileCount.
    HashActions::Run run{files.size(), {}, {}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (progress)
            OndravellIPC::postProgress(center, progressID, title, static_cast<std::int64_t>(i), total, false);
        std::error_code error;
        std::optional<std::string> hash = FileHasher::hash(files[i], algorithm, error, stop);
        // This check comes after the hash call, so a hash from a read cut short by the stop is
        // never appended.
        if (stop.stop_requested())
            break;
        // An unreadable file adds no line and no hash; the text simply lacks it.
        if (!hash)
            continue;
        if (!run.text.empty())
            run.text += '\n';
        // The full file count, not the number hashed, decides whether names are shown.
        run.text += HashActions::line(files[i], *hash, files.size());
        run.hashes.push_back(std::move(*hash));
    }
    if (progress)
        OndravellIPC::postProgress(center, progressID, title, total, total, true);
    return run;
}

} // namespace

void HashActions::install(FinderSyncExtension& extension) {
    // The submenu depends on neither the settings nor the selection.
    extension.setSubmenuBuilder(std::string(actionID), [](const OndravellSettings&, const MenuContext&) {
        return FinderSyncExtension::hashSubmenu();
    });
    extension.setCommandHandler(
        std::string(actionID),
        [](FinderSyncExtension& target, const MenuCommand& command, const MenuContext& context) {
            if (std::optional<HashAlgorithm> algorithm = HashAlgorithm::fromRawValue(command.argument))
                hashSelected(target, *algorithm, context);
        });
}

void HashActions::hashSelected(FinderSyncExtension& extension, HashAlgorithm algorithm,
                               const MenuContext& context) {
    std::vector<std::filesystem::path> files;
    // A selection made only of folders leaves files empty, and the method then returns with no
    // toast.
    for (const SelectedItem& item : context.items())
        if (!item.isDirectory())
            files.push_back(item.url());
    if (files.empty())
        return;
    // The clipboard is read once, before hashing: what the user copies meanwhile is not compared.
    FinderSyncExtension::Services services = extension.services();
    services.pasteboard.readString(
        [services, files = std::move(files), algorithm](std::optional<std::string> text) mutable {
            // No clipboard string means no expected digest, so even a single file gets the plain
            // copied toast.
            std::optional<std::string> expected;
            if (text)
                expected = comparableDigest(*text, algorithm);
            services.queue.runInBackground([services, files = std::move(files), algorithm, expected] {
                Run run = hashFiles(files, algorithm, services.notificationCenter, services.stop);
                // The file manager is quitting: neither a partial text nor a toast.
                if (services.stop.stop_requested())
                    return;
                Result result = resultFor(run, algorithm, expected);
                services.queue.runOnMain([services, result = std::move(result)] {
                    // When every file failed, the text is empty and the clipboard keeps its
                    // content, but the failure toast still appears.
                    if (!result.text.empty())
                        services.pasteboard.writeString(result.text);
                    services.toasts->post(result.message, std::string(result.symbol));
                });
            });
        });
}

// Whitespace anywhere in the text is skipped, and hex letters are lowercased; any other character
// makes the result nullopt. For example, " AB cd\n" yields "abcd", which is then checked for
// length.
std::optional<std::string> HashActions::comparableDigest(std::string_view text, HashAlgorithm algorithm) {
    std::string digits;
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 c = 0;
        // U8_NEXT advances offset and gives a negative c for an ill-formed byte sequence. That
        // value matches no branch below, so invalid UTF-8 returns nullopt.
        U8_NEXT(text.data(), offset, length, c);
        if (c >= 0 && UnicodeText::isWhitespaceOrNewline(static_cast<char32_t>(c)))
            continue;
        if (c >= '0' && c <= '9')
            digits += static_cast<char>(c);
        else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            digits += static_cast<char>(c | 0x20);
        else
            return std::nullopt;
    }
    // Each digest byte takes two hex digits, so an algorithm whose digestSize is 32 needs exactly
    // 64 digits here.
    if (digits.size() != algorithm.digestSize() * 2)
        return std::nullopt;
    return digits;
}

std::string HashActions::line(const std::filesystem::path& file, const std::string& hash,
                              std::size_t fileCount) {
    // With several files chosen, each digest keeps its file's name, also when some could not be read:
    // a lone digest would not say which of them it belongs to.
    if (fileCount <= 1)
        return hash;
    // With two files, a line reads like "a.txt: <hash>".
    return PathRules::lastPathComponent(file.native()) + ": " + hash;
}

HashActions::Result HashActions::resultFor(const Run& run, HashAlgorithm algorithm,
                                           const std::optional<std::string>& expectedDigest) {
    const std::size_t hashed = run.hashes.size();
    const std::string_view name = algorithm.displayName();
    std::string text = run.text;
    // Any failure takes precedence over comparison: 3 files with 2 hashed fill the format with 2
    // and 1, even when a digest was expected.
    if (hashed < run.fileCount)
        return {std::move(text), ODLocalized("完成 %lld 个，%lld 个失败", hashed, run.fileCount - hashed),
                ToastPayload::warningSymbol};
    // A comparison is made only when the whole run consisted of a single successfully hashed file.
    if (hashed == 1 && expectedDigest) {
        if (*expectedDigest == run.hashes.front())
            return {std::move(text), ODLocalized("哈希一致 ✓ (%@)", name), matchSymbol};
        return {std::move(text), ODLocalized("哈希不一致 ✗ (%@)", name), mismatchSymbol};
    }
    if (hashed >= 2)
        return {std::move(text), ODLocalized("已复制 %lld 个哈希 (%@)", hashed, name),
                ToastPayload::successSymbol};
    return {std::move(text), ODLocalized("已复制哈希 (%@)", name), ToastPayload::successSymbol};
}

} // namespace ondravell
