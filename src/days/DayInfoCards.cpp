#include "days/DayInfoCards.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DayActions.h"
#include "days/DayFoldCard.h"
#include "days/DayUi.h"
#include "days/PhoneLink.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBFlowLayout.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBLinkButton.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// A note row: opens its note on a double click.
class NoteRow : public QWidget {
public:
    std::function<void()> onOpen;
    using QWidget::QWidget;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onOpen)
            onOpen();
    }
};

int bodySize()
{
    return Fs::scaled(13);
}

} // namespace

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
    const QString m = mime.value_or(QString());
    if (m.contains(QLatin1String("pdf")))
        return QStringLiteral("doc.richtext");
    if (m.startsWith(QLatin1String("image")))
        return QStringLiteral("photo");
    if (m.contains(QLatin1String("sheet")) || m.contains(QLatin1String("excel")) || m.contains(QLatin1String("csv")))
        return QStringLiteral("tablecells");
    return QStringLiteral("doc");
}

QMenu *DayInfoCards::contactMenu(AppStore &store, const DayDetail::Contact &contact, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    if (contact.phone && !contact.phone->isEmpty()) {
        const QString phone = *contact.phone;
        menu->addAction(L10n::t("Copy") + QStringLiteral(": ") + phone, menu, [phone] { RBHoverRowModifier::copyToClipboard(phone); });
    }
    if (contact.email && !contact.email->isEmpty()) {
        const QString email = *contact.email;
        menu->addAction(L10n::t("Copy") + QStringLiteral(": ") + email, menu, [email] { RBHoverRowModifier::copyToClipboard(email); });
    }
    if (store.can(QStringLiteral("contacts"))) {
        const QString id = contact.id;
        AppStore *s = &store;
        menu->addAction(L10n::t("Remove"), menu, [s, id] { DayActions::removeContact(*s, id); });
    }
    return menu;
}

DayInfoCards::DayInfoCards(AppStore &store, const DayDetail &day, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const auto contacts = day.contacts.value_or(QList<DayDetail::Contact>());
    const auto notes = day.notes.value_or(QList<DayDetail::Note>());
    const auto documents = day.documents.value_or(QList<DayDetail::Document>());
    if (!contacts.isEmpty())
        layout->addWidget(contactsCard(contacts));
    if (!notes.isEmpty())
        layout->addWidget(notesCard(notes));
    const bool contactsLine = contacts.isEmpty() && store.can(QStringLiteral("contacts"));
    const bool notesLine = notes.isEmpty() && store.can(QStringLiteral("notes"));
    if (contactsLine || notesLine) {
        auto *block = new QWidget;
        auto *lines = new QVBoxLayout(block);
        lines->setContentsMargins(12, 12, 12, 12);
        lines->setSpacing(8);
        if (contactsLine)
            lines->addWidget(emptyLine(QStringLiteral("person.2"), L10n::t("No contacts"), L10n::t("Add contact"), DaySheet::newContact()));
        if (notesLine)
            lines->addWidget(emptyLine(QStringLiteral("note.text"), L10n::t("No notes"), L10n::t("Add note"), DaySheet::newNote()));
        layout->addWidget(block);
    }
    if (!documents.isEmpty())
        layout->addWidget(filesCard(documents));
    setVisible(layout->count() > 0);
}

QWidget *DayInfoCards::emptyLine(const QString &icon, const QString &text, const QString &action, const DaySheet &sheet)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *symbol = new RBSymbolView(icon);
    symbol->setSymbolSize(bodySize());
    symbol->setFrameWidth(Fs::round(bodySize() * 1.4));
    symbol->setColor(RB::secondaryLabel());
    row->addWidget(symbol);
    Open open = m_open;
    row->addWidget(new RBEmptyCardLine(text, action, QStringLiteral("plus"), [open, sheet] { open(sheet); }), 1);
    return box;
}

QWidget *DayInfoCards::contactsCard(const QList<DayDetail::Contact> &contacts)
{
    auto *card = new DayFoldCard(QStringLiteral("people"), L10n::t("Contacts"), QStringLiteral("person.2"));
    if (m_store.can(QStringLiteral("contacts"))) {
        QPushButton *add = DayUi::textButton(L10n::t("Add contact"), QStringLiteral("plus"));
        connect(add, &QPushButton::clicked, this, [this] { m_open(DaySheet::newContact()); });
        card->setAccessory(add);
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const DayDetail::Contact &c : contacts) {
        auto *rowBox = new QWidget;
        auto *row = new QVBoxLayout(rowBox);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(2);
        auto *nameLine = new QHBoxLayout;
        nameLine->setSpacing(6);
        nameLine->addWidget(DayUi::label(c.name.value_or(QString()), Fs::headline()));
        if (c.role && !c.role->isEmpty())
            nameLine->addWidget(new RBPill(*c.role, RBTone::Neutral));
        nameLine->addStretch();
        row->addLayout(nameLine);
        if (c.company && !c.company->isEmpty())
            row->addWidget(DayUi::label(*c.company, Fs::callout(), DayUi::Tone::Secondary));
        auto *links = new QWidget;
        links->setFont(Fs::callout());
        auto *flow = new RBFlowLayout(16, 2, links);
        flow->setContentsMargins(0, 0, 0, 0);
        if (c.phone && !c.phone->isEmpty())
            flow->addWidget(PhoneLink::create(*c.phone));
        if (c.email && !c.email->isEmpty()) {
            const QUrl mail(QStringLiteral("mailto:") + *c.email, QUrl::StrictMode);
            if (mail.isValid())
                flow->addWidget(new RBLinkButton(*c.email, QStringLiteral("envelope"), mail));
        }
        if (flow->count() > 0)
            row->addWidget(links);
        else
            delete links;
        rowBox->setContextMenuPolicy(Qt::CustomContextMenu);
        const DayDetail::Contact contact = c;
        connect(rowBox, &QWidget::customContextMenuRequested, this, [this, rowBox, contact](const QPoint &at) {
            QMenu *menu = contactMenu(m_store, contact, rowBox);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(rowBox->mapToGlobal(at));
        });
        column->addWidget(rowBox);
    }
    card->setContent(content);
    card->setSummary(contactsSummary(contacts), false);
    return card;
}

QWidget *DayInfoCards::notesCard(const QList<DayDetail::Note> &notes)
{
    auto *card = new DayFoldCard(QStringLiteral("notes"), L10n::t("Notes"), QStringLiteral("note.text"));
    const bool mayEdit = m_store.can(QStringLiteral("notes"));
    if (mayEdit) {
        QPushButton *add = DayUi::textButton(L10n::t("Add note"), QStringLiteral("plus"));
        connect(add, &QPushButton::clicked, this, [this] { m_open(DaySheet::newNote()); });
        card->setAccessory(add);
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const DayDetail::Note &note : notes) {
        auto *rowBox = new NoteRow;
        auto *row = new QVBoxLayout(rowBox);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->setSpacing(6);
        if (note.title && !note.title->isEmpty())
            head->addWidget(DayUi::label(*note.title, Fs::headline(), DayUi::Tone::Primary, true));
        if (isTrue(note.restricted))
            head->addWidget(new RBPill(L10n::t("Restricted"), RBTone::Special, QStringLiteral("lock")));
        head->addStretch();
        row->addLayout(head);
        if (note.body && !note.body->isEmpty())
            row->addWidget(DayUi::label(*note.body, Fs::body(), DayUi::Tone::Primary, true, true));
        const QString id = note.id;
        rowBox->onOpen = [this, id] { m_open(DaySheet::editNote(id)); };
        rowBox->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rowBox, &QWidget::customContextMenuRequested, this, [this, rowBox, id, mayEdit](const QPoint &at) {
            auto *menu = new QMenu(rowBox);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(mayEdit ? L10n::t("Edit") : L10n::t("Open"), menu, [this, id] { m_open(DaySheet::editNote(id)); });
            menu->popup(rowBox->mapToGlobal(at));
        });
        column->addWidget(rowBox);
    }
    card->setContent(content);
    card->setSummary(QString::number(notes.size()), false);
    return card;
}

QWidget *DayInfoCards::filesCard(const QList<DayDetail::Document> &documents)
{
    auto *card = new DayFoldCard(QStringLiteral("files"), L10n::t("Files"), QStringLiteral("paperclip"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const DayDetail::Document &doc : documents) {
        auto *button = new QPushButton;
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(button);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(8);
        auto *symbol = new RBSymbolView(fileIcon(doc.mime));
        symbol->setSymbolSize(bodySize());
        symbol->setFrameWidth(Fs::round(bodySize() * 1.4));
        symbol->setColor(RB::accent());
        row->addWidget(symbol);
        QLabel *name = DayUi::label(doc.name, Fs::body());
        row->addWidget(name);
        row->addStretch();
        if (doc.note && !doc.note->isEmpty())
            row->addWidget(DayUi::label(*doc.note, Fs::caption(), DayUi::Tone::Secondary));
        for (QWidget *w : {static_cast<QWidget *>(symbol), static_cast<QWidget *>(name)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setMinimumHeight(row->sizeHint().height());
        const QString url = doc.url, fileName = doc.name;
        connect(button, &QPushButton::clicked, this, [this, url, fileName] { m_store.downloadAndOpen(url, fileName); });
        column->addWidget(button);
    }
    card->setContent(content);
    card->setSummary(QString::number(documents.size()), documents.isEmpty());
    return card;
}
