#pragma once

#include "advance/views/AdvanceUi.h"

#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <optional>

class AdvanceModel;
class AdvanceVenueFieldsPicker;
class AppStore;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The content of the "Link for the venue" card: creates the venue's form link with the chosen
// fields, or shows the link with copy, e-mail, preview and the menu to renew or switch it off,
// and the fields the venue fills in. The confirmations of the menu are the pane's: it listens
// to regenerateAsked() and revokeAsked().
class AdvanceLinkCard : public QWidget {
    Q_OBJECT

public:
    AdvanceLinkCard(AppStore &store, AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();

    // Every input field is hidden: the venue would be asked nothing.
    bool venueNothingOn() const;
    // Shown and all input fields, "12/15".
    QString venueCount() const;
    std::optional<QUrl> mailURL() const;
    // Opens the link in the browser when it is a web address; gives whether it did.
    bool preview() const;
    void copyLink();

    QPushButton *createButton() const { return m_create; }
    // Made with the fields the venue fills in, at their first opening (or here).
    QPushButton *saveSelectionButton();
    QPushButton *mailButton() const { return m_mail; }
    QPushButton *previewButton() const { return m_preview; }
    QToolButton *moreButton() const { return m_more; }
    QToolButton *fieldsToggle() const { return m_toggle; }
    AdvanceUi::MiddleElidedLabel *linkLabel() const { return m_link; }
    AdvanceVenueFieldsPicker *picker();
    bool showsVenueFields() const { return m_showVenueFields; }
    void setShowVenueFields(bool open);

signals:
    void regenerateAsked();
    void revokeAsked();

private:
    void rebuild();
    // Fills the closed box of the fields the venue fills in; nothing when it is filled.
    void makeVenueFields();
    void refreshSaveSelection();
    std::optional<QString> link() const;

    AppStore &m_store;
    AdvanceModel &m_model;
    QVBoxLayout *m_column;
    std::optional<std::optional<QString>> m_builtFor; // the link the content was built for
    bool m_showVenueFields = false;
    QPushButton *m_create = nullptr;
    QPushButton *m_saveSelection = nullptr;
    QPushButton *m_mail = nullptr;
    QPushButton *m_preview = nullptr;
    QToolButton *m_more = nullptr;
    QToolButton *m_toggle = nullptr;
    AdvanceUi::MiddleElidedLabel *m_link = nullptr;
    QLabel *m_countLabel = nullptr;
    QWidget *m_fields = nullptr;
    AdvanceVenueFieldsPicker *m_picker = nullptr;
};
