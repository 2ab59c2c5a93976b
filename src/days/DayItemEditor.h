#pragma once

#include "design/RBFirstShow.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class SheetFrame;

// What the sheets of one item of the selected day share (a schedule item, a note): a new item
// is posted under the day, an existing one is loaded when the sheet first shows and only then
// put or deleted under its collection. Until it has loaded the sheet shows a progress
// indicator and offers neither; when the load fails it offers only "Close", so an empty form
// never replaces the item.
class DayItemEditor : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    virtual QJsonObject payload() const = 0;
    virtual bool canSave() const = 0;
    bool isEditable() const { return m_editable; }
    bool isLoaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }

    QCoro::Task<> save();
    QCoro::Task<> remove();

    SheetFrame *frame() const { return m_frame; }

signals:
    void loaded();

protected:
    // `collection` names the item's collection ("events"); `newRest` is the path under the day
    // a new item is posted to ("/events/new").
    DayItemEditor(AppStore &store, std::optional<QString> itemID, QString collection, QString newRest,
                  QWidget *parent);

    void firstShown() override { start(); }
    // Fetches the existing item at `path` and shows it in the form; false when it could not be
    // loaded (or the sheet went meanwhile).
    virtual QCoro::Task<bool> loadItem(QString path) = 0;
    // The form drawn again from what it holds now.
    virtual void refresh() = 0;
    // Once the item has loaded (or a new one is ready to be typed).
    virtual void afterLoad() {}
    // The progress indicator or the blank of a failed load in place of the form.
    void showLoadState();
    // The actions the item allows now.
    void offerActions();
    QString itemPath(const QString &tourID) const;

    AppStore &m_store;
    const std::optional<QString> m_itemID;
    bool m_editable = true;
    bool m_loaded = false;
    bool m_loadFailed = false;
    SheetFrame *m_frame = nullptr;

private:
    QCoro::Task<> start();

    QString m_collection;
    QString m_newRest;
    int m_placeholderState = -1;
};
