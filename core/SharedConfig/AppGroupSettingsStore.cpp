/*
 * Finds the settings file in the app-group container and reads and writes it. make creates its
 * folder and ignores any failure to do so. loadData gives nothing for a file that cannot be read
 * whole within maxFileBytes. save first keeps a file that does not decode at its ".corrupt" copy,
 * then replaces the file atomically.
 */
#include "core/SharedConfig/AppGroupSettingsStore.h"

#include "core/SharedConfig/OndravellSettings.h"
#include "core/Support/AtomicFile.h"
#include "core/Support/CorruptCopy.h"
#include "platform/AppGroupContainer.h"

namespace ondravell {

std::optional<std::filesystem::path> AppGroupSettingsStore::fileURLFor(std::string_view appGroupID) {
    auto container = platform::appGroupContainerURL(appGroupID);
    if (!container)
        return std::nullopt;
    return *container / folderName / fileName;
}

std::shared_ptr<AppGroupSettingsStore> AppGroupSettingsStore::make(std::string_view appGroupID) {
    auto fileURL = fileURLFor(appGroupID);
    if (!fileURL)
        return nullptr;
    std::error_code ignored;
    std::filesystem::create_directories(fileURL->parent_path(), ignored);
    return std::make_shared<AppGroupSettingsStore>(std::move(*fileURL));
}

std::filesystem::path AppGroupSettingsStore::corruptCopyURL() const {
    return ondravell::corruptCopyURL(fileURL_);
}

bool AppGroupSettingsStore::loads(std::string_view bytes) {
    return OndravellSettings::decode(bytes).has_value();
}

std::optional<std::string> AppGroupSettingsStore::loadData() {
    auto bytes = readRegularFile(fileURL_, maxFileBytes);
    // The size is checked here as well, so bytes past the limit never reach a decoder.
    if (!bytes || bytes->size() > maxFileBytes)
        return std::nullopt;
    return bytes;
}

bool AppGroupSettingsStore::save(std::string_view data) {
    // A settings file that does not load reads as the default record: it is kept before this replaces it.
    if (!keepUnloadableFile(fileURL_, maxFileBytes, loads))
        return false;
    return writeFileAtomically(fileURL_, data);
}

} // namespace ondravell
