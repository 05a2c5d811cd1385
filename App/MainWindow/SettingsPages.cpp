/*
 * Creates the page for each section of the settings window, wires each one to the services it
 * needs, and warms up text drawing before any page opens. makeSettingsPage builds a fresh page on
 * each call. Pages that combine several sections register every section's model with reportSaves,
 * so a save from any part is reported by the one page. A section whose required service is
 * missing, or that has no case, gets a placeholder label showing its title.
 */
#include "App/MainWindow/SettingsPages.h"

#include "App/History/HistoryView.h"
#include "App/MainWindow/Pages/AboutView.h"
#include "App/MainWindow/Pages/FavoriteTargetsSection.h"
#include "App/MainWindow/Pages/FinderActionsSettings.h"
#include "App/MainWindow/Pages/GeneralSettingsView.h"
#include "App/MainWindow/Pages/HotKeysSection.h"
#include "App/MainWindow/Pages/PathTemplatesSection.h"
#include "App/MainWindow/Pages/SelectionEnginesSections.h"
#include "App/MainWindow/Pages/SelectionSettingsView.h"
#include "App/MainWindow/Pages/TemplatesSettingsView.h"
#include "App/MainWindow/Widgets/ApplicationChooserDialog.h"
#include "App/MainWindow/Widgets/QtText.h"
#include "App/Services/ICloudSync.h"
#include "App/Services/UpdateChecker.h"
#include "App/Toast/ToastPresenter.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace ondravell {

namespace {
// Logical size of the offscreen strip, multiplied by the pixel ratio below, so at ratio 2 it is
// 2048 by 64 pixels.
constexpr int warmUpCanvasWidth = 1024;
constexpr int warmUpCanvasHeight = 32;

QWidget* placeholder(SettingsNavigation::Section section) {
    auto* page = new QLabel(toQString(SettingsNavigation::title(section)));
    page->setAlignment(Qt::AlignCenter);
    return page;
}
} // namespace

void warmUpSettingsPages() {
    // A strip wide enough for the sample lines, at the screen's pixel ratio so that the glyph pictures
    // drawn here are the ones the pages draw.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QImage canvas(QSize(warmUpCanvasWidth, warmUpCanvasHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in 1024 by 32 logical coordinates while
    // drawing at full pixel density.
    canvas.setDevicePixelRatio(ratio);
    QPainter painter(&canvas);
    // The image and painter exist only for these calls and go at return, since only the drawing
    // itself matters.
    SelectionSettingsView::warmUp(painter);
    SelectionEnginesSections::warmUp(painter);
}

QWidget* makeSettingsPage(SettingsNavigation::Section section, SettingsPageServices services) {
    using Section = SettingsNavigation::Section;
    switch (section) {
    case Section::finder: {
        auto* page = new FinderActionsSettings({services.applications, ApplicationChooserDialog::choose});
        auto* favorites = new FavoriteTargetsSection(services.fileDialog);
        auto* pathTemplates = new PathTemplatesSection;
        auto* hotKeys = new HotKeysSection(services.keyboardLayout, services.reloadHotKeys);
        page->addWidget(favorites);
        page->addWidget(pathTemplates);
        page->addWidget(hotKeys);
        // Each of the four models is registered, so a save in any part of the page reports through
        // the page.
        page->reportSaves(page->model());
        page->reportSaves(favorites->model());
        page->reportSaves(pathTemplates->model());
        page->reportSaves(hotKeys->model());
        return page;
    }
    case Section::general:
        // Without both the login item and the extension status service, the case leaves the switch
        // and the section gets the placeholder.
        if (services.loginItem && services.extensionStatus)
            return new GeneralSettingsView({*services.loginItem,
                                            services.userDefaults,
                                            *services.extensionStatus,
                                            &ICloudSync::shared(),
                                            {&services.fileDialog, ConfigBackup::confirmImportAlert,
                                             [](const ConfigBackup::Message& message) {
                                                 // Messages from the configuration backup's export
                                                 // and import are shown as toasts with their symbol.
                                                 ToastPresenter::shared().show(message.text, message.symbol);
                                             }}},
                                           services.settingsOpener, UpdateChecker::shared());
        break;
    case Section::about:
        return new AboutView;
    case Section::history:
        // Without history actions, the case leaves the switch and the section gets the
        // placeholder.
        if (services.historyActions)
            return new HistoryView(*services.historyActions);
        break;
    case Section::selection: {
        auto* page = new SelectionSettingsView(
            {services.trust, services.rearmSelectionTrigger, services.reloadHotKeys},
            services.keyboardLayout);
        auto* engines =
            new SelectionEnginesSections({services.applications, ApplicationChooserDialog::choose});
        page->addToolbarSection(engines);
        page->reportSaves(page->model());
        page->reportSaves(engines->model());
        return page;
    }
    case Section::templates: {
        auto* page = new TemplatesSettingsView(services.fileDialog, &ICloudSync::shared());
        page->reportSaves(page->model());
        return page;
    }
    }
    // Reached when a case breaks for lack of a service, or for a section with no case.
    return placeholder(section);
}

} // namespace ondravell
