#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;

// An image the service serves under a path of its own (a company or artist logo), fetched
// with the user's credentials, which the request road sends only to the configured server.
// A placeholder stands while there is none; failures stay silent.
class AccountRemoteImage : public QWidget {
    Q_OBJECT

public:
    AccountRemoteImage(AppStore &store, const QString &path, qint64 version, int height, QWidget *parent = nullptr);

    // A new path or a raised version fetches again; the same pair does nothing.
    void setSource(const QString &path, qint64 version);
    void setMaxHeight(int height);
    bool hasImage() const { return !m_image.isNull(); }
    // 240 × the text size, 276 while none is stored.
    static int maxWidth();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> load();

    AppStore &m_store;
    QString m_path;
    qint64 m_version;
    int m_height;
    QPixmap m_image;
    QString m_loaded; // "path#version" of the last fetch
    quint64 m_run = 0;
};
