#pragma once

#include "App/MainWindow/Models/SettingsPageModel.h"
#include "core/FileOps/FileTemplate.h"
#include "core/FileOps/TemplateStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ondravell {

class ICloudSync;

// The templates of the file manager's new-file submenu: the built-ins and the user's own in menu
// order, which of them the menu shows, and the user's own templates with their icons. The order and
// the hidden set live in the settings record, the user's templates in "custom-templates.json", their
// pictures in "template-icons"; the module reads all three afresh at each menu, so every change shows
// at the next right-click. A pull of the sync or an import may rewrite the user's list while the page is
// open: each change is made to the list as the file holds it at that moment, by template id, and a pull
// reloads the open page. Icon files that no template names go at every load and every save that held.
class TemplatesModel final : public SettingsPageModel {
public:
    // What the page says while the saved list cannot be read ({copy}: where it is kept), and after the
    // save that kept it there.
    static constexpr std::string_view unreadableListMessage =
        "已保存的自定义模板无法读取，未在此列出；下次保存前，原文件会保留为 {copy}";
    static constexpr std::string_view keptListMessage = "已保存的自定义模板无法读取，原文件已保留为 {copy}";

    // `cloudSync`: the configuration sync whose pulls the open page follows; none, it follows none.
    explicit TemplatesModel(ICloudSync* cloudSync = nullptr, SettingsService service = SettingsService());
    ~TemplatesModel() override;

    // Every template once, in the order shown and used by the menu.
    const std::vector<FileTemplate>& ordered() const { return ordered_; }
    // The user's templates in stored order.
    const std::vector<FileTemplate>& custom() const { return custom_; }
    // Only the user's own templates can be edited and deleted.
    bool isCustom(const std::string& id) const;
    bool isShown(const std::string& id) const { return !disabledIDs_.contains(id); }
    // Said above the list: the saved list could not be read, and where it is kept. None while it reads.
    std::optional<std::string> listNotice() const;

    // Writes the hidden set alone.
    void setShown(const std::string& id, bool shown);
    // A drag: the rows at `sources` go before the row at `destination`. Writes the whole shown order,
    // built-ins included, and nothing else.
    void moveRows(const std::set<std::size_t>& sources, std::size_t destination);
    // "上移" and "下移": a move out of the list does nothing and saves nothing.
    void moveRow(std::size_t index, int distance);

    // What the editor handed back: replaces the user template with its id in place, or appends it, in
    // the list as the file holds it now; true when the list was saved. When the save fails, the picture
    // written for this template goes and the list and the other files stay as they were.
    bool save(const FileTemplate& fileTemplate);
    // Removes the user template from the list as the file holds it now. The settings keep its id in the
    // order and the hidden set, where it matches nothing: ids are never reused.
    void remove(const FileTemplate& fileTemplate);

    // What a pull of the sync does instead of reloading the page at once, as the view may have to hold
    // the reload back until a drag over the rows has ended. Unset, the page reloads at once.
    void setOnOutsideChange(std::function<void()> onChange) { onOutsideChange_ = std::move(onChange); }

private:
    enum class Field { order, hidden };
    enum class Notice { none, unreadable, kept };

    void read(const OndravellSettings& settings) override;
    void write(OndravellSettings& settings) const override;
    void outsideChange();
    // Saves `list` as the user's list and shows what the file holds then. When the save fails, the icon
    // file `written`, made for the change, goes unless a template of the list in the file names it.
    // `replacesUnreadable`: the file being replaced did not load, so the save kept it first.
    bool storeCustom(const std::vector<FileTemplate>& list, std::optional<std::string> written,
                     bool replacesUnreadable);
    // Removes the icon files that no template of the readable list `list` names. A name that the kept
    // copy of an unreadable list mentions counts as named, as its templates may be put back.
    void removeUnusedIcons(const std::vector<FileTemplate>& list) const;

    ICloudSync* cloudSync_ = nullptr;
    std::optional<std::uint64_t> syncObserver_;
    std::function<void()> onOutsideChange_;
    TemplateStore store_{TemplateStore::appGroupID};
    std::vector<FileTemplate> custom_;
    std::vector<FileTemplate> ordered_;
    std::set<std::string> disabledIDs_;
    Field changed_ = Field::order;
    Notice notice_ = Notice::none;
};

} // namespace ondravell
