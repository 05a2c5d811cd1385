/*
 * Adds two menu actions to the extension: a path-format submenu followed by up to maxTemplateItems
 * of the user's path templates, and the handlers that turn the selected items' paths into text.
 * Each action carries its format's raw value or its template's id as the command argument, and the
 * handler resolves that argument again when the command arrives. Both copy paths end in deliver,
 * which checks the text for UTF-8 before anything touches the clipboard.
 */
#include "Extensions/FinderSync/CopyPathActions.h"

#include "Extensions/FinderSync/FinderSyncExtension.h"
#include "Extensions/FinderSync/ToastSymbols.h"
#include "core/FileOps/PathFormatter.h"
#include "core/SharedConfig/ODLocalized.h"
#include "core/Support/PathRules.h"
#include "core/Support/UnicodeText.h"

#include <algorithm>

namespace ondravell {

namespace {

std::vector<std::filesystem::path> urlsOf(const MenuContext& context) {
    std::vector<std::filesystem::path> urls;
    urls.reserve(context.count());
    for (const SelectedItem& item : context.items())
        urls.push_back(item.url());
    return urls;
}

// Empty text gives neither a clipboard write nor a toast. A refused text leaves the clipboard as
// it was and shows only the warning.
void deliver(FinderSyncExtension& extension, const std::string& text, std::string toast) {
    if (text.empty())
        return;
    if (std::optional<std::string> refusal = CopyPathActions::refusalOf(text)) {
        extension.postToast(std::move(*refusal), std::string(ToastSymbols::warning));
        return;
    }
    extension.writePasteboard(text);
    extension.postToast(std::move(toast), std::string(ToastSymbols::success));
}

} // namespace

void CopyPathActions::install(FinderSyncExtension& extension) {
    extension.setSubmenuBuilder(
        std::string(formatActionID),
        [](const OndravellSettings& settings, const MenuContext&) { return pathFormatSubmenu(settings); });
    extension.setCommandHandler(
        std::string(formatActionID),
        [](FinderSyncExtension& target, const MenuCommand& command, const MenuContext& context) {
            // An argument that names no known format is dropped without a toast.
            if (std::optional<PathFormat> format = pathFormatFromRawValue(command.argument))
                copyPath(target, *format, context);
        });
    extension.setCommandHandler(
        std::string(templateActionID),
        [](FinderSyncExtension& target, const MenuCommand& command, const MenuContext& context) {
            copyPathTemplate(target, command.argument, context);
        });
}

// Format entries come first, in the order of allPathFormats. The separator and template items are
// added only when the settings hold at least one template.
Menu CopyPathActions::pathFormatSubmenu(const OndravellSettings& settings) {
    std::vector<std::pair<std::string, MenuCommand>> entries;
    for (PathFormat format : allPathFormats)
        entries.emplace_back(ODLocalizedKey(labelKey(format)),
                             MenuCommand{std::string(formatActionID), std::string(rawValue(format))});
    Menu menu = FinderSyncExtension::submenu(entries);
    const auto& templates = settings.customPathTemplates;
    if (templates.empty())
        return menu;
    menu.items.push_back(MenuItem::separator());
    // With 10 templates and a limit of 8, shown is 8, so templates[0] through templates[7] get
    // items and the last two get none.
    std::size_t shown = std::min(templates.size(), maxTemplateItems);
    for (std::size_t i = 0; i < shown; ++i)
        menu.items.push_back(MenuItem{templates[i].name, std::nullopt,
                                      MenuCommand{std::string(templateActionID), templates[i].id},
                                      std::nullopt});
    return menu;
}

void CopyPathActions::copyPath(FinderSyncExtension& extension, PathFormat format,
                               const MenuContext& context) {
    std::vector<std::filesystem::path> urls = urlsOf(context);
    if (urls.empty())
        return;
    // The container wins when present. Otherwise, selecting /a/b/c.txt with no container gives a
    // base of /a/b.
    std::filesystem::path base =
        context.container().value_or(PathRules::deletingLastPathComponent(urls.front().string()));
    std::string text = PathFormatter::formatMultiple(urls, format, base);
    // Exactly one URL picks the key without a count. Otherwise the key's %lld receives
    // urls.size(), for example 3.
    std::string toast =
        urls.size() == 1 ? ODLocalized("已复制路径") : ODLocalized("已复制 %lld 个路径", urls.size());
    deliver(extension, text, std::move(toast));
}

void CopyPathActions::copyPathTemplate(FinderSyncExtension& extension, std::string_view templateID,
                                       const MenuContext& context) {
    // The settings are read again here, so a template renamed or edited since the menu was built
    // renders with its current pattern.
    OndravellSettings settings = extension.sharedFiles()->settings();
    const auto& templates = settings.customPathTemplates;
    auto chosen = std::find_if(templates.begin(), templates.end(),
                               [&](const auto& pathTemplate) { return pathTemplate.id == templateID; });
    if (chosen == templates.end())
        return;
    std::vector<std::filesystem::path> urls = urlsOf(context);
    if (urls.empty())
        return;
    // Template copies always use the single-path toast key, whatever the number of items.
    deliver(extension, PathFormatter::renderMultiple(urls, chosen->pathTemplate), ODLocalized("已复制路径"));
}

std::optional<std::string> CopyPathActions::refusalOf(const std::string& text) {
    if (UnicodeText::isValidUTF8(text))
        return std::nullopt;
    return ODLocalized("文件名不是 UTF-8 文本，无法复制路径");
}

} // namespace ondravell
