#pragma once

#include "core/platform/HttpDownloader.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTimer;

// The proxy the word downloads go through, as the learner enters it.
class TFormProxy : public QDialog {
    Q_OBJECT
public:
    explicit TFormProxy(QWidget* parent = nullptr);

    int GetProxyPort() const { return m_proxy_port; }
    bool GetSavePassword() const { return m_save_password; }
    void SetKeepFront(bool on) { m_keep_front = on; }
    // Server, port, user name and password as the fields hold them.
    sonorith::ProxySettings GetProxySettings() const;

    QLineEdit* m_ed_proxy_server;
    QSpinBox* m_ed_proxy_port;
    QLineEdit* m_ed_user_name;
    QLineEdit* m_ed_password;
    QCheckBox* m_cb_save_password;

protected:
    void done(int result) override;

private:
    QTimer* Timer1;
    int m_proxy_port = 0;
    bool m_save_password = false;
    bool m_keep_front = false;
};

extern TFormProxy* FormProxy;
