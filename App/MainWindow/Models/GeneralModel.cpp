/*
 * Holds the general settings page's state: login item, icon visibility, extension status and sync.
 * `load` reads every value; the setters write through straight away. When a sync service is given,
 * the model listens to it so the page can redraw its sync line. The failure getters are true only
 * while sync is switched on and a sync service exists.
 */
#include "App/MainWindow/Models/GeneralModel.h"

#include "App/Services/ICloudSync.h"
#include "platform/FinderExtensionStatus.h"
#include "platform/LoginItem.h"
#include "platform/UserDefaults.h"

namespace ondravell {

GeneralModel::GeneralModel(Services services) : services_(std::move(services)) {
    // The observer's id is kept so that the destructor unregisters exactly this callback.
    if (services_.cloudSync)
        syncObserver_ = services_.cloudSync->observe([this] { syncChanged(); });
}

GeneralModel::~GeneralModel() {
    if (syncObserver_)
        services_.cloudSync->unobserve(*syncObserver_);
}

void GeneralModel::syncChanged() {
    // The last-sync time is read again before the page's callback runs, so the page redraws with
    // the new value.
    readLastSync();
    if (onSyncChange_)
        onSyncChange_();
}

void GeneralModel::load() {
    launchAtLogin_ = services_.loginItem.isEnabled();
    hideMenuBarIcon_ = services_.userDefaults.boolForKey(hideMenuBarIconKey).value_or(false);
    extensionEnabled_ = services_.extensionStatus.isExtensionEnabled();
    cloudSyncEnabled_ = services_.userDefaults.boolForKey(ICloudSync::enabledKey).value_or(false);
    readLastSync();
    // The search for the cloud folder only starts here. `cloudAvailable` reflects its result after
    // the sync reports a change.
    if (services_.cloudSync)
        services_.cloudSync->lookForCloudFolder();
}

void GeneralModel::readLastSync() {
    lastSync_ = services_.userDefaults.doubleForKey(ICloudSync::lastAtKey);
}

bool GeneralModel::cloudAvailable() const {
    return services_.cloudSync && services_.cloudSync->available();
}

bool GeneralModel::syncFailed() const {
    // A failure left over while sync is switched off is not shown.
    return cloudSyncEnabled_ && services_.cloudSync && services_.cloudSync->failed();
}

bool GeneralModel::syncFileUnreadable() const {
    return syncFailed() && services_.cloudSync->syncFileUnreadable();
}

bool GeneralModel::cloudFolderNotAnswering() const {
    return syncFailed() && services_.cloudSync->notAnswering();
}

std::filesystem::path GeneralModel::syncFile() const {
    return services_.cloudSync ? services_.cloudSync->syncFileURL() : std::filesystem::path();
}

std::filesystem::path GeneralModel::cloudFolder() const {
    // With no sync service, the platform's default cloud-drive folder is shown instead.
    return services_.cloudSync ? services_.cloudSync->cloudFolder() : ICloudSync::cloudDriveFolder();
}

void GeneralModel::setLaunchAtLogin(bool enabled) {
    launchAtLogin_ = enabled;
    // The switch is set first; if the desktop refuses, it takes the login item's actual state,
    // which may differ from the request.
    if (!services_.loginItem.setEnabled(enabled))
        launchAtLogin_ = services_.loginItem.isEnabled();
}

void GeneralModel::setHideMenuBarIcon(bool hidden) {
    hideMenuBarIcon_ = hidden;
    services_.userDefaults.setBool(hideMenuBarIconKey, hidden);
}

void GeneralModel::setCloudSyncEnabled(bool enabled) {
    cloudSyncEnabled_ = enabled;
    // The sync service reads the flag itself, so it is stored before the service starts.
    services_.userDefaults.setBool(ICloudSync::enabledKey, enabled);
    if (services_.cloudSync) {
        if (enabled)
            services_.cloudSync->start();
        else
            services_.cloudSync->stop();
    }
    // Starting or stopping the sync can change the stored last-sync time, so it is read again.
    readLastSync();
}

} // namespace ondravell
