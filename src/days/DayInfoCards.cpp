/*
 * Shows a day's contacts, notes and files as foldable cards, with a line to add the first contact
 * or note where the list is empty and the user has the right. The constructor builds the cards and
 * ends with setDay(), which stores the three lists, refills the rows and sets summaries and
 * visibility. A card has no rows until it is first open: its content maker then creates the column
 * and calls the same fill method that setDay() uses. Both paths read the stored lists, so these
 * must be current before either runs.
 */
#include "days/DayInfoCards.h"

#include "core/FileSymbol.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "days/DayActions.h"
#include "days/DayFoldCard.h"
#include "design/DayUi.h"
#include "design/PhoneLink.h"
#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBFlowLayout.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBLinkButton.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "design/RBContextMenu.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// The base size of the symbols in file rows and empty lines. Their frame is 1.4 times as wide, so
// a size of 13 gives 18.2 before rounding.
int bodySize()
{
    return Fs::scaled(13);
}

// A contact: name with its role, company, then phone and e-mail links.
class ContactRow : public QWidget {
public:
    // The row stores its contact and hands it to the callbacks when they run, so a reused row acts
    // on the contact it shows at that time.
    ContactRow(std::function<void(const DayDetail::Contact &, const QPoint &)> menu,
               std::function<void(const DayDetail::Contact &)> remove)
        : m_menu(std::move(menu))
    {
        // Return opens the menu a right click opens; Delete removes, as its "Remove" does.
        RBListKeys::rowKeys(
            this, [this] { m_menu(m_contact, mapToGlobal(rect().center())); },
            remove ? std::function<void()>([this, remove] { remove(m_contact); }) : std::function<void()>());
        m_column = RBBox::column(this, 2, {0, 2, 0, 2});
        auto *nameLine = new QHBoxLayout;
        nameLine->setSpacing(6);
        m_name = DayUi::label(QString(), Fs::headline());
        nameLine->addWidget(m_name);
        m_role = new RBPill(QString(), RBTone::Neutral);
        nameLine->addWidget(m_role);
        nameLine->addStretch();
        m_column->addLayout(nameLine);
        m_company = DayUi::label(QString(), Fs::callout(), DayUi::Tone::Secondary);
        m_column->addWidget(m_company);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { m_menu(m_contact, mapToGlobal(at)); });
    }

    void setContact(const DayDetail::Contact &c)
    {
        m_contact = c;
        DayUi::setText(m_name, c.name.value_or(QString()));
        const QString role = c.role.value_or(QString());
        if (!role.isEmpty() && role != m_role->text())
            m_role->setText(role);
        m_role->setVisible(!role.isEmpty());
        const QString company = c.company.value_or(QString());
        if (!company.isEmpty())
            DayUi::setText(m_company, company);
        m_company->setVisible(!company.isEmpty());
        // The links are made again only when the number or address changes.
        const std::pair links{c.phone.value_or(QString()), c.email.value_or(QString())};
        // m_linksMade lets the first call pass, as a contact with neither phone nor mail equals
        // the initial empty pair. Whatever else the row shows has to be set above this return.
        if (m_linksMade && links == m_shownLinks)
            return;
        m_linksMade = true;
        if (m_links) {
            m_column->removeWidget(m_links);
            RBWidgets::retire(m_links);
            m_links = nullptr;
        }
        m_shownLinks = links;
        auto *box = new QWidget;
        box->setFont(Fs::callout());
        auto *flow = new RBFlowLayout(16, 2, box);
        flow->setContentsMargins(0, 0, 0, 0);
        if (!links.first.isEmpty())
            flow->addWidget(PhoneLink::create(links.first));
        if (!links.second.isEmpty()) {
            const QUrl mail = Desktop::mailUrl(links.second);
            if (mail.isValid())
                flow->addWidget(new RBLinkButton(links.second, QStringLiteral("envelope"), mail));
        }
        // With nothing to show, the box is dropped and m_links stays null. m_shownLinks already
        // holds the pair, so the same values don't bring this work again.
        if (flow->count() == 0) {
            delete box;
            return;
        }
        m_links = box;
        m_column->addWidget(box);
        DayUi::showNow(box);
    }

private:
    std::function<void(const DayDetail::Contact &, const QPoint &)> m_menu;
    DayDetail::Contact m_contact;
    QVBoxLayout *m_column;
    QLabel *m_name;
    RBPill *m_role;
    QLabel *m_company;
    QWidget *m_links = nullptr;
    bool m_linksMade = false;
    std::pair<QString, QString> m_shownLinks;
};

// A note: title with its restricted mark, then the body. Opens on a double click.
class NoteRow : public QWidget {
public:
    // The id is read when a callback runs, so setNote() is enough to point Return, double click
    // and menu at another note.
    NoteRow(std::function<void(const QString &)> open, std::function<void(const QString &, const QPoint &)> menu)
        : m_open(std::move(open)), m_menu(std::move(menu))
    {
        RBListKeys::rowKeys(this, [this] { m_open(m_id); });
        auto *row = RBBox::column(this, 4, {0, 2, 0, 2});
        m_head = new QHBoxLayout;
        m_head->setSpacing(6);
        m_title = DayUi::label(QString(), Fs::headline(), DayUi::Tone::Primary, true);
        m_head->addWidget(m_title);
        m_restricted = new RBPill(L10n::t("Restricted"), RBTone::Special, QStringLiteral("lock"));
        m_head->addWidget(m_restricted);
        m_head->addStretch();
        row->addLayout(m_head);
        m_body = DayUi::label(QString(), Fs::body(), DayUi::Tone::Primary, true, true);
        row->addWidget(m_body);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { m_menu(m_id, mapToGlobal(at)); });
    }

    void setNote(const DayDetail::Note &note)
    {
        m_id = note.id;
        const QString title = note.title.value_or(QString()), body = note.body.value_or(QString());
        if (!title.isEmpty())
            DayUi::setText(m_title, title);
        m_title->setVisible(!title.isEmpty());
        m_restricted->setVisible(isTrue(note.restricted));
        if (!body.isEmpty())
            DayUi::setText(m_body, body);
        m_body->setVisible(!body.isEmpty());
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_open(m_id);
    }

private:
    std::function<void(const QString &)> m_open;
    std::function<void(const QString &, const QPoint &)> m_menu;
    QString m_id;
    QHBoxLayout *m_head;
    QLabel *m_title;
    RBPill *m_restricted;
    QLabel *m_body;
};

// A file: its symbol, name and note, as one flat button that downloads and opens it.
class FileRow : public QPushButton {
public:
    explicit FileRow(std::function<void(const QString &, const QString &)> open) : m_open(std::move(open))
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        auto *row = RBBox::row(this, 8, {0, 2, 0, 2});
        m_symbol = new RBSymbolView;
        m_symbol->setSymbolSize(bodySize());
        m_symbol->setFrameWidth(Fs::round(bodySize() * 1.4));
        m_symbol->setColor(RB::accent());
        row->addWidget(m_symbol);
        m_name = DayUi::label(QString(), Fs::body());
        row->addWidget(m_name);
        row->addStretch();
        m_note = DayUi::label(QString(), Fs::caption(), DayUi::Tone::Secondary);
        row->addWidget(m_note);
        for (QWidget *w : {static_cast<QWidget *>(m_symbol), static_cast<QWidget *>(m_name)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QPushButton::clicked, this, [this] { m_open(m_document.url, m_document.name); });
    }

    void setDocument(const DayDetail::Document &doc)
    {
        m_document = doc;
        m_symbol->setName(DayInfoCards::fileIcon(doc.mime));
        DayUi::setText(m_name, doc.name);
        const QString note = doc.note.value_or(QString());
        if (!note.isEmpty())
            DayUi::setText(m_note, note);
        m_note->setVisible(!note.isEmpty());
        // A push button sizes itself by its own text and icon, which are unset here, and not by a
        // layout inside it. The height the row needs is therefore passed on by hand, once the
        // note's visibility is set.
        setMinimumHeight(layout()->sizeHint().height());
    }

private:
    std::function<void(const QString &, const QString &)> m_open;
    DayDetail::Document m_document;
    RBSymbolView *m_symbol;
    QLabel *m_name;
    QLabel *m_note;
};

// Shows the items in the rows of a column, reusing the rows there are and hiding the rest.
template<typename Row, typename Item, typename Make, typename Set>
void showRows(QList<Row *> &rows, QVBoxLayout *column, const QList<Item> &items, Make make, Set set)
{
    // Row i shows item i. With two rows and three items, i = 2 equals the size of the list and one
    // more row is made; if a single item follows, the rows at 1 and 2 are hidden and kept for
    // later.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == rows.size()) {
            rows.append(make());
            column->addWidget(rows.last());
        }
        set(rows[i], items.at(i));
        rows[i]->show();
    }
    for (qsizetype i = items.size(); i < rows.size(); ++i)
        rows[i]->hide();
}

} // namespace

// Contacts without a name are left out, but count when no name remains: "A", an empty name and "B"
// give "A, B", three unnamed contacts give "3", and an empty list gives "0".
QString DayInfoCards::contactsSummary(const QList<DayDetail::Contact> &contacts)
{
    QStringList names;
    for (const DayDetail::Contact &c : contacts) {
        if (c.name && !c.name->isEmpty())
            names.append(*c.name);
    }
    return names.isEmpty() ? QString::number(contacts.size()) : names.join(QStringLiteral(", "));
}

QString DayInfoCards::fileIcon(const std::optional<QString> &mime)
{
    return FileSymbol::ofMime(mime);
}

// Offers a copy action for a phone and for a mail address that aren't empty, and removal to users
// with the right. The actions hold their own copies of the texts and the id, since they run after
// this call has returned, when the contact passed in may have been replaced.
QMenu *DayInfoCards::contactMenu(AppStore &store, const DayDetail::Contact &contact, QWidget *parent)
{
    QMenu *menu = RBContextMenu::make(parent);
    if (contact.phone && !contact.phone->isEmpty()) {
        const QString phone = *contact.phone;
        RBContextMenu::add(menu, L10n::t("Copy") + QStringLiteral(": ") + phone, &store, [phone] { RBHoverRowModifier::copyToClipboard(phone); });
    }
    if (contact.email && !contact.email->isEmpty()) {
        const QString email = *contact.email;
        RBContextMenu::add(menu, L10n::t("Copy") + QStringLiteral(": ") + email, &store, [email] { RBHoverRowModifier::copyToClipboard(email); });
    }
    if (store.can(QStringLiteral("contacts"))) {
        const QString id = contact.id;
        AppStore *s = &store;
        RBContextMenu::add(menu, L10n::t("Remove"), &store, [s, id] { DayActions::removeContact(*s, id); });
    }
    return menu;
}

DayInfoCards::DayInfoCards(AppStore &store, const DayDetail &day, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *layout = RBBox::column(this, 16);
    // The cards and their rows are made once and follow the days; the rights they offer
    // actions by change only with a new sheet.
    m_contacts = card(QStringLiteral("people"), L10n::t("Contacts"), QStringLiteral("person.2"), &m_contactRows,
                      &DayInfoCards::showContactRows, QStringLiteral("contacts"), L10n::t("Add contact"), DaySheet::newContact());
    layout->addWidget(m_contacts);
    m_notes = card(QStringLiteral("notes"), L10n::t("Notes"), QStringLiteral("note.text"), &m_noteRows,
                   &DayInfoCards::showNoteRows, QStringLiteral("notes"), L10n::t("Add note"), DaySheet::newNote());
    layout->addWidget(m_notes);

    // Both lines share one box, so hiding it also takes away its margins of 12.
    m_emptyLines = new QWidget;
    auto *lines = RBBox::column(m_emptyLines, 8, {12, 12, 12, 12});
    m_noContacts = emptyLine(QStringLiteral("person.2"), L10n::t("No contacts"), L10n::t("Add contact"), DaySheet::newContact());
    lines->addWidget(m_noContacts);
    m_noNotes = emptyLine(QStringLiteral("note.text"), L10n::t("No notes"), L10n::t("Add note"), DaySheet::newNote());
    lines->addWidget(m_noNotes);
    layout->addWidget(m_emptyLines);

    m_files = card(QStringLiteral("files"), L10n::t("Files"), QStringLiteral("paperclip"), &m_fileRows,
                   &DayInfoCards::showFileRows);
    layout->addWidget(m_files);
    // This comes last, since setDay() reaches into the cards and lines made above.
    setDay(day);
}

// Makes one of the three cards. The parameter rows is the address of the member for the card's
// column, since the column doesn't exist yet, and fill is the method that puts rows into it; the
// content maker holds both until the card opens.
DayFoldCard *DayInfoCards::card(const QString &key, const QString &title, const QString &icon, QVBoxLayout **rows,
                                void (DayInfoCards::*fill)(), const QString &right, const QString &addTitle, const std::optional<DaySheet> &add)
{
    auto *card = new DayFoldCard(key, title, icon);
    // The button that adds the first or next entry, for users with the right.
    if (add && m_store.can(right)) {
        QPushButton *button = DayUi::textButton(addTitle, QStringLiteral("plus"));
        const DaySheet sheet = *add;
        connect(button, &QPushButton::clicked, this, [this, sheet] { m_open(sheet); });
        card->setAccessory(button);
    }
    // The rows are made when the card is first open, from the day shown then.
    card->setContentMaker([this, rows, fill] {
        // If the card is already open, the maker runs at once, inside the constructor and before a
        // day is stored. The lists are still empty then, and setDay() fills the column afterwards.
        auto *content = new QWidget;
        // The column has to be stored in the member before fill runs, as fill returns at once
        // while it is null. File rows stand closer together, 4 against 8.
        auto *column = RBBox::column(content, rows == &m_fileRows ? 4 : 8);
        *rows = column;
        (this->*fill)();
        return content;
    });
    return card;
}

void DayInfoCards::showContactRows()
{
    // Without a column the card hasn't been open yet. The contacts wait in m_contactList until the
    // content maker calls this method.
    if (!m_contactRows)
        return;
    showRows(m_contactRowList, m_contactRows, m_contactList,
             [this] {
                 // This stays empty without the right, and the row then has no action for the
                 // Delete key. The right is read when the row is made, and a reused row keeps the
                 // result.
                 std::function<void(const DayDetail::Contact &)> remove;
                 if (m_store.can(QStringLiteral("contacts")))
                     remove = [this](const DayDetail::Contact &contact) { DayActions::removeContact(m_store, contact.id); };
                 return new ContactRow(
                     [this](const DayDetail::Contact &contact, const QPoint &at) {
                         RBContextMenu::popUp(contactMenu(m_store, contact, this), at);
                     },
                     remove);
             },
             [](QWidget *row, const DayDetail::Contact &c) { static_cast<ContactRow *>(row)->setContact(c); });
}

void DayInfoCards::showNoteRows()
{
    if (!m_noteRows)
        return;
    const bool mayEditNotes = m_store.can(QStringLiteral("notes"));
    showRows(m_noteRowList, m_noteRows, m_noteList,
             [this, mayEditNotes] {
                 return new NoteRow([this](const QString &id) { m_open(DaySheet::editNote(id)); },
                                    [this, mayEditNotes](const QString &id, const QPoint &at) {
                                        auto *menu = new QMenu(this);
                                        // popup() returns while the menu is still open, so the
                                        // menu can't live on the stack. It deletes itself once
                                        // closed, or closed menus would pile up under this widget.
                                        menu->setAttribute(Qt::WA_DeleteOnClose);
                                        // The right changes just the wording here; both words open
                                        // the same sheet for the note.
                                        menu->addAction(mayEditNotes ? L10n::t("Edit") : L10n::t("Open"), menu,
                                                        [this, id] { m_open(DaySheet::editNote(id)); });
                                        menu->popup(at);
                                    });
             },
             [](QWidget *row, const DayDetail::Note &note) { static_cast<NoteRow *>(row)->setNote(note); });
}

void DayInfoCards::showFileRows()
{
    if (!m_fileRows)
        return;
    showRows(m_fileRowList, m_fileRows, m_documentList,
             [this] {
                 return new FileRow([this](const QString &url, const QString &name) { m_store.downloadAndOpen(url, name); });
             },
             [](QWidget *row, const DayDetail::Document &doc) { static_cast<FileRow *>(row)->setDocument(doc); });
}

void DayInfoCards::setDay(const DayDetail &day)
{
    // The lists are stored before rows are shown, because the fill methods take them from the
    // members. A missing list counts as an empty one.
    m_contactList = day.contacts.value_or(QList<DayDetail::Contact>());
    m_noteList = day.notes.value_or(QList<DayDetail::Note>());
    m_documentList = day.documents.value_or(QList<DayDetail::Document>());
    const auto &contacts = m_contactList;
    const auto &notes = m_noteList;
    const auto &documents = m_documentList;

    showContactRows();
    // Contacts and notes pass false for empty, as their cards are hidden when there is nothing in
    // them and so don't need the dimmed look.
    m_contacts->setSummary(contactsSummary(contacts), false);
    m_contacts->setVisible(!contacts.isEmpty());

    showNoteRows();
    m_notes->setSummary(QString::number(notes.size()), false);
    m_notes->setVisible(!notes.isEmpty());

    // This line stands in for the hidden card: an empty list offers its first entry to users with
    // the right and shows nothing to others.
    const bool contactsLine = contacts.isEmpty() && m_store.can(QStringLiteral("contacts"));
    const bool notesLine = notes.isEmpty() && m_store.can(QStringLiteral("notes"));
    m_noContacts->setVisible(contactsLine);
    m_noNotes->setVisible(notesLine);
    m_emptyLines->setVisible(contactsLine || notesLine);

    showFileRows();
    m_files->setSummary(QString::number(documents.size()), documents.isEmpty());
    m_files->setVisible(!documents.isEmpty());

    // This is worked out from the lists and not from isVisible() of the parts, which is false for
    // a child as long as its parent is hidden and would keep this widget hidden from then on. With
    // three empty lists and neither right, the whole widget hides.
    setVisible(!contacts.isEmpty() || !notes.isEmpty() || contactsLine || notesLine || !documents.isEmpty());
}

QWidget *DayInfoCards::emptyLine(const QString &icon, const QString &text, const QString &action, const DaySheet &sheet)
{
    auto *box = new QWidget;
    auto *row = RBBox::row(box, 8);
    auto *symbol = new RBSymbolView(icon);
    symbol->setSymbolSize(bodySize());
    symbol->setFrameWidth(Fs::round(bodySize() * 1.4));
    symbol->setColor(RB::secondaryLabel());
    row->addWidget(symbol);
    // The handler gets its own copy of the callback and the sheet, so it doesn't go through this
    // object.
    Open open = m_open;
    row->addWidget(new RBEmptyCardLine(text, action, QStringLiteral("plus"), [open, sheet] { open(sheet); }), 1);
    return box;
}
