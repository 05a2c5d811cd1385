/*
 * Builds and wires the application's services once launch has finished, all from the `Services`
 * bundle it was given. The constructor already makes the undo history.
 * `applicationDidFinishLaunching` then creates the menu bar item, the request handler, the
 * file-manager scripts, the request observers, the hot keys, the selection trigger, sync, the
 * update check and onboarding. Later objects hold references or raw pointers to earlier ones, so
 * the order of those steps matters. `performService` and `applicationShouldHandleReopen` are the
 * host's later calls into what was built, and the destructor stops the shared selection monitor
 * and sync.
 */
#include "App/Host/AppDelegate.h"

#include "App/History/HistoryActions.h"
#include "App/Host/AppRequestHandler.h"
#include "App/Host/FinderExtensionGuide.h"
#include "App/Host/MenuBarItem.h"
#include "App/Host/RequestObservers.h"
#include "App/Host/SelectionTriggerArming.h"
#include "App/HotKeys/FileManagerSelection.h"
#include "App/HotKeys/HotKeyManager.h"
#include "App/MainWindow/SettingsWindowController.h"
#include "App/NewFile/NewFileWindowController.h"
#include "App/Onboarding/OnboardingWindowController.h"
#include "App/Selection/SelectionMonitor.h"
#include "App/Services/ICloudSync.h"
#include "App/Services/LoadedUpdateFetcher.h"
#include "App/Services/ProxyActionHandler.h"
#include "App/Services/ServicesProvider.h"
#include "App/Services/ServicesScripts.h"
#include "App/Services/UpdateChecker.h"
#include "App/Toast/ToastPresenter.h"
#include "core/FileOps/FileTemplate.h"
#include "core/FileOps/OperationJournal.h"
#include "core/FileOps/TemplateStore.h"
#include "core/SharedConfig/OndravellIPC.h"
#include "core/SharedConfig/OndravellSettings.h"
#include "platform/FileDialog.h"
#include "platform/FinderExtensionStatus.h"
#include "platform/TaskQueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QTimer>

namespace ondravell {

namespace {

// How long after start-up the daily update check begins.
constexpr int updateCheckDelayMs = 3000;

// Wall-clock seconds as a fraction, from milliseconds divided by 1000 (1 700 000 000 500 ms gives
// 1 700 000 000.5). Sync and the update checker take it as their clock.
double secondsSince1970() {
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// A plain function for the history, the sync and the update checker, which all report through the
// shared toast presenter.
void showToast(const std::string& message, const std::string& symbol) {
    ToastPresenter::shared().show(message, symbol);
}

} // namespace

// The undo lambda holds its own by-value capture of the app group's history and a reference to the
// trash service, so `services_` must stay alive as long as `history_` does. The history actions
// run work through `runInBackground` and come back through `runOnMain`.
AppDelegate::AppDelegate(Services services)
    : services_(std::move(services)),
      history_(std::make_unique<HistoryActions>(
          OperationHistory::forAppGroup(OndravellIPC::appGroupID),
          [&trash = services_.trash, history = OperationHistory::forAppGroup(OndravellIPC::appGroupID)](
              const FileOperation& operation) { return OperationJournal::undo(history, operation, trash); },
          showToast,
          HistoryActions::Threads{[&queue = services_.queue](HistoryActions::Task task) {
                                      queue.runInBackground(std::move(task));
                                  },
                                  [&queue = services_.queue](HistoryActions::Task task) {
                                      queue.runOnMain(std::move(task));
                                  }})) {}

AppDelegate::~AppDelegate() {
    // The monitors' and watches' platform services end with the program's composition root, right
    // after this.
    SelectionMonitor::shared().stop();
    ICloudSync::shared().stop();
}

// The steps run in dependency order: the request handler exists before the services provider and
// the observers that call it, and the file-manager selection exists before the hot keys whose
// handlers reach it.
void AppDelegate::applicationDidFinishLaunching() {
    // Pastes a killed process left unrecorded, and what killed history writers left beside the history.
    services_.queue.runInBackground(
        [] { OperationJournal::tidyHistoryFolder(OperationHistory::forAppGroup(OndravellIPC::appGroupID)); });
    // The settings window gets a reference to `history_`, which this delegate owns.
    SettingsWindowController::shared().setHistoryActions(*history_);
    // The commands, in order, are: show settings, show settings at the history section, quit, open
    // the extension settings, and ask whether the extension is enabled.
    menuBarItem_ = std::make_unique<MenuBarItem>(
        services_.userDefaults, *history_,
        MenuBarItem::Commands{
            [] { SettingsWindowController::shared().show(); },
            [] { SettingsWindowController::shared().show(SettingsNavigation::Section::history); },
            services_.quit,
            [&opener = services_.settingsOpener] {
                // Nautilus has no switch of its own for extensions; say so rather than do nothing.
                if (!FinderExtensionGuide::openSystemSettings(opener))
                    ToastPresenter::shared().show("没有可打开的扩展设置：请安装 Nautilus 扩展后重启 Nautilus",
                                                  "exclamationmark.triangle.fill");
            },
            [&status = services_.extensionStatus] { return status.isExtensionEnabled(); },
        });
    // Shows the current state straight away, without waiting for a change.
    menuBarItem_->refresh();

    // The proxy actions and the services provider share this one bundle.
    FileActionServices fileActions{services_.queue,
                                   services_.pasteboard,
                                   services_.pasteboardImage,
                                   services_.launcher,
                                   services_.contentTypes,
                                   services_.imageSizes,
                                   OperationHistory::forAppGroup(OndravellIPC::appGroupID),
                                   services_.loadSettings,
                                   [](const std::string& message, const std::string& symbol) {
                                       ToastPresenter::shared().show(message, symbol);
                                   }};
    // The template list is read afresh on each call, so templates added after launch are offered
    // too.
    proxyActions_ = std::make_unique<ProxyActionHandler>(
        fileActions, [] { return TemplateStore(TemplateStore::appGroupID).allTemplates(); });
    requestHandler_ = std::make_unique<AppRequestHandler>(services_.hiddenFiles, *proxyActions_,
                                                          services_.queue, services_.fileDialog);

    // The file manager's entries for the file actions: its scripts, written for this program.
    servicesProvider_ = std::make_unique<ServicesProvider>(
        fileActions,
        ServicesProvider::Windows{[&dialog = services_.fileDialog]() -> std::optional<std::filesystem::path> {
                                      // A folder picker for moving items, whose accept label
                                      // doubles as its title. The picker's optional result is
                                      // returned as it is.
                                      platform::FileDialogRequest request;
                                      request.kind = platform::FileDialogRequest::Kind::openFolder;
                                      request.acceptLabel = "移动到这里";
                                      request.title = request.acceptLabel;
                                      return dialog.run(request);
                                  },
                                  [this](const std::filesystem::path& folder) {
                                      // `requestHandler_` is already set when this runs, because
                                      // it is built above.
                                      requestHandler_->showNewFileWindow(folder.string());
                                  }});
    // Installs the scripts with this executable's path, so they can call back into this program.
    ServicesScripts::install(ServicesScripts::folder(),
                             QCoreApplication::applicationFilePath().toStdString());

    observers_ = std::make_unique<RequestObservers>(
        services_.center, *requestHandler_, [](std::function<void()> work) {
            // Each observed request is queued onto the application object's event loop and runs
            // later on its thread, not inside the notification that delivered it.
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
        });
    observers_->registerAll();

    // Finds the file manager's selection and its front window's folder, using the frontmost
    // application, the clipboard copier, the hot keys and the timers.
    fileManager_ = std::make_unique<FileManagerSelection>(
        services_.frontmost, services_.fileManagerSelections,
        FileManagerSelection::Copy{services_.clipboardCopier, services_.hotKeys, services_.timers},
        services_.fileManagerWindows);
    // The path and folder handlers capture `this` and use `fileManager_`, which must already be
    // built, as it is just above.
    HotKeyManager::setUpShared({
        &services_.hotKeys,
        &services_.trust,
        &services_.pasteboard,
        services_.loadSettings,
        [this](HotKeyManager::PathsHandler done) { fileManager_->selectedItems(std::move(done)); },
        [this](HotKeyManager::FolderHandler done) { fileManager_->frontWindowFolder(std::move(done)); },
        [](const std::string& message, const std::string& symbol) {
            ToastPresenter::shared().show(message, symbol);
        },
        [](const std::filesystem::path& directory) { NewFileWindowController::shared().show(directory); },
        [] { SelectionMonitor::shared().triggerManually(); },
    });
    // Setup alone does not make the keys live; `reload` is called once everything it needs is in
    // place.
    HotKeyManager::shared().reload();

    // The composition root set the shared monitor up with its platform services.
    SelectionTriggerArming::arm(SelectionMonitor::shared(), services_.loadSettings(), services_.trust);

    startSync();
    startUpdateCheck();
    OnboardingWindowController::setUpShared({&services_.userDefaults, &services_.extensionStatus,
                                             services_.enableFinderExtension, &services_.trust});
    // Onboarding is set up before it may be shown, with the defaults, the extension status and the
    // trust it checks.
    OnboardingWindowController::showIfNeeded();
}

// The three unset fields take their defaults. Change notices reach the main thread through
// `runOnMain`.
void AppDelegate::startSync() {
    // The sync's calls on the cloud folder run on a worker of its own: start-up, the tray and the quit
    // never wait for a folder that does not answer.
    ICloudSync::setUpShared(
        {&services_.userDefaults, &services_.timers, &services_.folderWatcher, secondsSince1970, showToast,
         std::nullopt, std::nullopt, nullptr,
         [&queue = services_.queue](std::function<void()> task) { queue.runOnMain(std::move(task)); }});
    ICloudSync::shared().start();
    // A change made in the last two seconds before quitting is still written to the cloud folder.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { ICloudSync::shared().pushPendingChange(); });
}

// The checker gets a raw pointer to `updateFetcher_`, which this delegate owns, so the fetcher
// must outlive every fetch the checker starts.
void AppDelegate::startUpdateCheck() {
    updateFetcher_ = std::make_unique<LoadedUpdateFetcher>(LoadedUpdateFetcher::defaultModulePath());
    UpdateChecker::setUpShared({
        &services_.userDefaults,
        secondsSince1970,
        [fetcher = updateFetcher_.get()](auto done) { fetcher->fetch(std::move(done)); },
        showToast,
        services_.openURL,
        // The daily check waits until the program has settled after start-up: the network library
        // loads with its first request.
        [](std::function<void()> work) {
            // Because the application object is the timer's context, `work` is dropped if the
            // application object is destroyed before the delay ends.
            QTimer::singleShot(updateCheckDelayMs, QCoreApplication::instance(), std::move(work));
        },
    });
    UpdateChecker::shared().checkAutomatically();
}

// Before launch has finished `servicesProvider_` is null, so the request is dropped without a
// word.
void AppDelegate::performService(const platform::ServiceRequest& request) {
    if (servicesProvider_)
        servicesProvider_->perform(request.entry, request.paths);
}

bool AppDelegate::applicationShouldHandleReopen() {
    // With no menu bar item yet, or with its icon hidden, reopening the app is the user's only way
    // in, so the settings window is shown.
    if (!menuBarItem_ || menuBarItem_->isHidden())
        SettingsWindowController::shared().show();
    return true;
}

} // namespace ondravell
