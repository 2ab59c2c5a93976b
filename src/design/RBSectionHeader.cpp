#include "design/RBBox.h"
#include "design/RBSectionHeader.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Buttons in a header's accessory that carry no style of their own are borderless.
void makeBorderless(QWidget *accessory)
{
    QList<QAbstractButton *> buttons = accessory->findChildren<QAbstractButton *>();
    if (auto *self = qobject_cast<QAbstractButton *>(accessory))
        buttons << self;
    for (QAbstractButton *b : buttons) {
        if (b->style() != QApplication::style())
            continue; // an RB button style
        if (auto *push = qobject_cast<QPushButton *>(b))
            push->setFlat(true);
        else if (auto *tool = qobject_cast<QToolButton *>(b))
            tool->setAutoRaise(true);
    }
}

} // namespace

RBSectionHeader::RBSectionHeader(const QString &title, const QString &icon, QWidget *accessory, QWidget *parent)
    : QWidget(parent), m_accessory(accessory)
{
    auto *row = RBBox::row(this, 8);

    auto *lead = new QHBoxLayout;
    lead->setSpacing(6);
    if (!icon.isEmpty()) {
        m_icon = new RBSymbolView(icon, this);
        m_icon->setColor(RB::secondaryLabel());
        lead->addWidget(m_icon, 0, Qt::AlignTop);
    }
    m_title = RBWidgets::textLabel(upperCased(title), true, this);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    lead->addWidget(m_title, 1);
    row->addLayout(lead, 1);
    row->addSpacing(8);
    if (m_accessory) {
        // The holder gives the accessory the callout font as a default: widgets in it that
        // choose their own font (pills, badges) keep it.
        m_holder = new QWidget(this);
        auto *hold = RBBox::row(m_holder);
        hold->addWidget(m_accessory);
        makeBorderless(m_accessory);
        row->addWidget(m_holder, 0, Qt::AlignVCenter);
    }

    connect(&AppLook::shared(), &AppLook::changed, this, &RBSectionHeader::applyLook);
    applyLook();
}

QString RBSectionHeader::upperCased(const QString &title)
{
    // The same few titles come back with every screen made again; the locale's upper-casing
    // (and finding the locale by its name) cost more than the rest of a header.
    struct Language {
        QLocale locale;
        QHash<QString, QString> titles;
    };
    static Language english{QLocale(QLocale::English, QLocale::UnitedKingdom), {}};
    static Language german{QLocale(QLocale::German, QLocale::Germany), {}};
    Language &language = L10n::isGerman() ? german : english;
    if (const auto found = language.titles.constFind(title); found != language.titles.cend())
        return *found;
    if (language.titles.size() > 500)
        language.titles.clear();
    return *language.titles.insert(title, language.locale.toUpper(title));
}

void RBSectionHeader::applyLook()
{
    QFont font = Fs::weighted(Fs::caption(), QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    m_title->setFont(font);
    RBWidgets::setForeground(m_title, RB::secondaryLabel());
    // At most two lines; it grows to them rather than being cut to one.
    const QFontMetrics metrics(font);
    m_title->setMaximumHeight(metrics.lineSpacing() * 2 + 1);
    if (m_icon) {
        m_icon->setSymbolSize(font.pixelSize());
        m_icon->setFixedHeight(metrics.height());
    }
    if (m_holder)
        m_holder->setFont(Fs::callout());
}
