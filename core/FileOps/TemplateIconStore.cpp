/*
 * Works out where each custom icon lives in a folder under the shared container's support folder,
 * and writes, removes and sweeps the files there. Every per-name action goes through iconURL, so
 * save and remove act only on names that FileCreator::isPlainFileName accepts and only when a
 * container was found. removeAllExcept sweeps the whole folder instead and leaves the choice of
 * which files stay to the caller's predicate.
 */
#include "core/FileOps/TemplateIconStore.h"

#include "core/FileOps/FileCreator.h"
#include "core/FileOps/TemplateStore.h"
#include "core/Support/AtomicFile.h"
#include "platform/AppGroupContainer.h"

namespace ondravell {

TemplateIconStore::TemplateIconStore(std::string_view appGroupID) {
    if (auto container = platform::appGroupContainerURL(appGroupID))
        directory = *container / TemplateStore::supportFolder / folderName;
}

std::optional<std::filesystem::path> TemplateIconStore::iconURL(std::string_view filename) const {
    if (!directory || !FileCreator::isPlainFileName(filename))
        return std::nullopt;
    return *directory / filename;
}

bool TemplateIconStore::save(std::string_view data, std::string_view filename) const {
    auto url = iconURL(filename);
    if (!url)
        return false;
    std::error_code error;
    // An error making the folder is dropped here; a folder that is still missing shows up as the
    // failed write below.
    std::filesystem::create_directories(*directory, error);
    return writeFileAtomically(*url, data);
}

void TemplateIconStore::remove(std::string_view filename) const {
    auto url = iconURL(filename);
    if (!url)
        return;
    std::error_code error;
    std::filesystem::remove(*url, error);
}

void TemplateIconStore::removeAllExcept(const std::function<bool(std::string_view filename)>& isNamed) const {
    if (!directory)
        return;
    std::error_code error;
    // The loop ends at the first listing error, whether from opening the folder or from advancing,
    // so entries after an unreadable one are left in place.
    for (auto it = std::filesystem::directory_iterator(*directory, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // A type lookup that fails keeps the entry, the same as a hidden, named or non-regular
        // one.
        if (name.starts_with('.') || isNamed(name) || !it->is_regular_file(typeError) || typeError)
            continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace ondravell
