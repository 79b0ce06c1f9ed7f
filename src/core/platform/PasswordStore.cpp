#include "core/platform/PasswordStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace sonorith {

namespace {
const QString kService = QStringLiteral("Sonorith");

// Runs a keychain job to its end, or gives up after a few seconds (a keyring
// that does not answer must not freeze the window).
bool RunJob(QKeychain::Job& job)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    job.start();
    if (!finished) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return finished && job.error() == QKeychain::NoError;
}
} // namespace

bool PasswordStore::Available()
{
    // The keyrings QtKeychain talks to on Linux live on the session bus.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

bool PasswordStore::Save(const std::string& key, const std::string& password)
{
    if (!Available())
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(password));
    return RunJob(job);
}

bool PasswordStore::Load(const std::string& key, std::string& password)
{
    if (!Available())
        return false;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(QString::fromStdString(key));
    if (!RunJob(job))
        return false;
    password = job.textData().toStdString();
    return true;
}

void PasswordStore::Remove(const std::string& key)
{
    if (!Available())
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(QString::fromStdString(key));
    RunJob(job);
}

} // namespace sonorith
