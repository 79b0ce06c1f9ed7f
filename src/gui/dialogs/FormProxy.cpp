/*
 * Builds the proxy form: server, port, user name and password fields, a save-password box and a
 * default Ok button that accepts. Signals copy the port and the box's state into members as they
 * change. A one-second timer, started here, brings the window back to the front while keep-front
 * is on. GetProxySettings reads the fields themselves at the moment it is called.
 */
#include "gui/dialogs/FormProxy.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

// Starts null; nothing here creates the dialog.
TFormProxy* FormProxy = nullptr;

TFormProxy::TFormProxy(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProxy"));
    setWindowTitle(QStringLiteral("Proxy Server Information"));
    resize(320, 228);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_ed_proxy_server = new QLineEdit(this);
    m_ed_proxy_server->setObjectName(QStringLiteral("m_ed_proxy_server"));
    m_ed_proxy_port = new QSpinBox(this);
    m_ed_proxy_port->setObjectName(QStringLiteral("m_ed_proxy_port"));
    // Ports outside 0 to 10000 cannot be entered.
    m_ed_proxy_port->setRange(0, 10000);
    m_ed_user_name = new QLineEdit(this);
    m_ed_user_name->setObjectName(QStringLiteral("m_ed_user_name"));
    m_ed_password = new QLineEdit(this);
    m_ed_password->setObjectName(QStringLiteral("m_ed_password"));
    m_ed_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Proxy Server:"), m_ed_proxy_server);
    form->addRow(QStringLiteral("Proxy Port:"), m_ed_proxy_port);
    form->addRow(QStringLiteral("User Name:"), m_ed_user_name);
    form->addRow(QStringLiteral("Password:"), m_ed_password);
    layout->addLayout(form);
    m_cb_save_password = new QCheckBox(QStringLiteral("Save password"), this);
    m_cb_save_password->setObjectName(QStringLiteral("m_cb_save_password"));
    layout->addWidget(m_cb_save_password);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("AdvGlowButton1"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // GetProxyPort returns this copy, which follows every change of the spin box, including
    // changes made from code.
    connect(m_ed_proxy_port, &QSpinBox::valueChanged, this, [this](int v) { m_proxy_port = v; });
    // Ticking the box from code (the settings reader does) counts as well.
    connect(m_cb_save_password, &QCheckBox::toggled, this, [this](bool on) { m_save_password = on; });

    // Runs for the dialog's whole life. Each tick does something only when keep-front is set and
    // the window is visible but not active.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (m_keep_front && isVisible() && !isActiveWindow()) {
            raise();
            activateWindow();
        }
    });
    Timer1->start();
}

sonorith::ProxySettings TFormProxy::GetProxySettings() const
{
    // Texts are converted with toStdString, so the fields come out as UTF-8.
    sonorith::ProxySettings proxy;
    proxy.server = m_ed_proxy_server->text().toStdString();
    proxy.port = m_ed_proxy_port->value();
    proxy.user = m_ed_user_name->text().toStdString();
    proxy.password = m_ed_password->text().toStdString();
    return proxy;
}

void TFormProxy::done(int result)
{
    // Every close path, whether Ok, Esc or the title bar, goes through done, so the flag is read
    // from the box once more here and matches it after any close.
    m_save_password = m_cb_save_password->isChecked();
    QDialog::done(result);
}
