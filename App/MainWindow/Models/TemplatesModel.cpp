#include "App/MainWindow/Models/TemplatesModel.h"

#include "App/MainWindow/Models/CollectionMove.h"
#include "App/Services/ICloudSync.h"
#include "core/FileOps/TemplateIconStore.h"
#include "core/Support/AtomicFile.h"

#include <algorithm>

namespace ondravell {

TemplatesModel::TemplatesModel(ICloudSync* cloudSync, SettingsService service)
    : SettingsPageModel(std::move(service)), cloudSync_(cloudSync) {
    if (cloudSync_)
        syncObserver_ = cloudSync_->observe([this] { outsideChange(); });
}

TemplatesModel::~TemplatesModel() {
    if (syncObserver_)
        cloudSync_->unobserve(*syncObserver_);
}

void TemplatesModel::outsideChange() {
    // Only a page that shows the file's contents follows it; one never loaded reads it when it comes up.
    if (!isLoaded())
        return;
    if (onOutsideChange_)
        onOutsideChange_();
    else
        load();
}

bool TemplatesModel::isCustom(const std::string& id) const {
    return std::ranges::any_of(custom_, [&](const FileTemplate& entry) { return entry.id == id; });
}

std::optional<std::string> TemplatesModel::listNotice() const {
    std::string_view text;
    switch (notice_) {
    case Notice::none:
        return std::nullopt;
    case Notice::unreadable:
        text = unreadableListMessage;
        break;
    case Notice::kept:
        text = keptListMessage;
        break;
    }
    auto copy = store_.corruptCopyURL();
    if (!copy)
        return std::nullopt;
    std::string notice(text);
    const std::string_view placeholder = "{copy}";
    notice.replace(notice.find(placeholder), placeholder.size(), copy->string());
    return notice;
}

void TemplatesModel::setShown(const std::string& id, bool shown) {
    if (shown)
        disabledIDs_.erase(id);
    else
        disabledIDs_.insert(id);
    changed_ = Field::hidden;
    persist();
}

void TemplatesModel::moveRows(const std::set<std::size_t>& sources, std::size_t destination) {
    moveElements(ordered_, sources, destination);
    changed_ = Field::order;
    persist();
}

void TemplatesModel::moveRow(std::size_t index, int distance) {
    if (!moveElement(ordered_, index, distance))
        return;
    changed_ = Field::order;
    persist();
}

bool TemplatesModel::save(const FileTemplate& fileTemplate) {
    // The list as it is now: the page's copy may be older than a pull or an import.
    std::optional<std::vector<FileTemplate>> stored = store_.readCustom();
    std::vector<FileTemplate> list = stored.value_or(std::vector<FileTemplate>{});
    std::optional<std::string> before;
    auto found = std::ranges::find(list, fileTemplate.id, &FileTemplate::id);
    if (found != list.end()) {
        before = found->customIconFilename;
        *found = fileTemplate;
    } else {
        list.push_back(fileTemplate);
    }
    std::optional<std::string> written = fileTemplate.customIconFilename;
    if (written == before)
        written.reset();
    return storeCustom(list, std::move(written), !stored);
}

void TemplatesModel::remove(const FileTemplate& fileTemplate) {
    std::optional<std::vector<FileTemplate>> list = store_.readCustom();
    // Gone already (or the file cannot be read, and shows no templates): nothing to save over it.
    if (!list ||
        std::erase_if(*list, [&](const FileTemplate& entry) { return entry.id == fileTemplate.id; }) == 0) {
        if (isLoaded())
            load();
        return;
    }
    storeCustom(*list, std::nullopt, false);
}

bool TemplatesModel::storeCustom(const std::vector<FileTemplate>& list, std::optional<std::string> written,
                                 bool replacesUnreadable) {
    // Like the settings, the user's list is only ever replaced after the page showed what it holds.
    const bool saved = isLoaded() && store_.saveCustom(list);
    if (isLoaded()) {
        reportSave(saved);
        // Once the save kept an unreadable file, the page says where until it is shown afresh.
        const bool keptBefore = notice_ == Notice::kept;
        read(service().load());
        if (notice_ == Notice::none && ((saved && replacesUnreadable) || keptBefore))
            notice_ = Notice::kept;
        changed();
    }
    // `custom_` now holds the list in the file (none before the first load).
    if (!saved && written && std::ranges::none_of(custom_, [&](const FileTemplate& entry) {
            return entry.customIconFilename == written;
        }))
        TemplateIconStore(TemplateStore::appGroupID).remove(*written);
    return saved;
}

void TemplatesModel::removeUnusedIcons(const std::vector<FileTemplate>& list) const {
    std::set<std::string, std::less<>> named;
    for (const FileTemplate& entry : list)
        if (entry.customIconFilename)
            named.insert(*entry.customIconFilename);
    std::optional<std::string> kept;
    std::error_code error;
    if (auto copy = store_.corruptCopyURL(); copy && (std::filesystem::exists(*copy, error) || error)) {
        kept = readRegularFile(*copy, TemplateStore::maxFileBytes);
        // A copy that cannot be read may name any of them.
        if (!kept)
            return;
    }
    TemplateIconStore(TemplateStore::appGroupID).removeAllExcept([&](std::string_view name) {
        return named.contains(name) || (kept && kept->find(name) != std::string::npos);
    });
}

void TemplatesModel::read(const OndravellSettings& settings) {
    std::optional<std::vector<FileTemplate>> list = store_.readCustom();
    notice_ = list ? Notice::none : Notice::unreadable;
    custom_ = list.value_or(std::vector<FileTemplate>{});
    if (list)
        removeUnusedIcons(*list);
    disabledIDs_ = {settings.newFileDisabledTemplateIDs.begin(), settings.newFileDisabledTemplateIDs.end()};
    std::vector<FileTemplate> all = FileTemplate::builtins();
    all.insert(all.end(), custom_.begin(), custom_.end());
    ordered_ = orderedTemplates(all, settings.newFileTemplateOrder);
}

void TemplatesModel::write(OndravellSettings& settings) const {
    switch (changed_) {
    case Field::order:
        settings.newFileTemplateOrder.clear();
        for (const FileTemplate& entry : ordered_)
            settings.newFileTemplateOrder.push_back(entry.id);
        break;
    case Field::hidden:
        settings.newFileDisabledTemplateIDs.assign(disabledIDs_.begin(), disabledIDs_.end());
        break;
    }
}

} // namespace ondravell
