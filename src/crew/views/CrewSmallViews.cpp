#include "crew/views/CrewSmallViews.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "days/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBInlineMessage.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

double crewScaled(double base)
{
    const double s = Fs::textScale();
    return base * (s > 0 ? s : 1.15);
}

CrewAvatar::CrewAvatar(const QString &initials, const std::optional<QString> &color, int size, bool ring, QWidget *parent)
    : QWidget(parent), m_initials(initials), m_color(color), m_size(size), m_ring(ring)
{
    setFixedSize(sizeHint());
    setAccessibleName(initials);
}

int CrewAvatar::side() const
{
    return Fs::round(crewScaled(m_size));
}

void CrewAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.75, 0.75, side() - 1.5, side() - 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::neutralSoft()));
    p.drawEllipse(r);
    if (m_ring) {
        p.setPen(QPen(CrewHex::color(m_color), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
    QFont f = Fs::system(Fs::round(side() * 0.38), QFont::DemiBold);
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(m_initials);
    if (width > side() - 4)
        f.setPixelSize(std::max(1, int(f.pixelSize() * std::max(0.7, double(side() - 4) / width))));
    p.setFont(f);
    p.setPen(QColor(RB::secondaryLabel()));
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

CrewDotPill::CrewDotPill(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color)
{
    setFont(Fs::weighted(Fs::caption2(), QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize CrewDotPill::sizeHint() const
{
    const QFontMetrics fm(font());
    return {int(std::ceil(7 + crewScaled(6) + 4 + fm.horizontalAdvance(m_text) + 7)), fm.height() + 4};
}

void CrewDotPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::neutralSoft()));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const double dot = crewScaled(6);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(7, (height() - dot) / 2.0, dot, dot));
    p.setPen(QColor(RB::label()));
    p.drawText(QRectF(7 + dot + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

CrewDotPill *crewTagChip(const CrewTag &tag, QWidget *parent)
{
    return new CrewDotPill(tag.name, CrewHex::color(tag.color), parent);
}

RBPill *crewStatusBadge(const CrewMember &m, bool showComplete)
{
    const std::optional<CrewStatus::Pill> pill = CrewStatus::pill(m, showComplete);
    if (!pill)
        return nullptr;
    auto *badge = new RBPill(pill->text, pill->tone, pill->icon);
    badge->setToolTip(CrewStatus::help(m).value_or(QString()));
    return badge;
}

QWidget *crewDot(const QColor &color, double base, QWidget *parent)
{
    class Dot : public QWidget {
    public:
        Dot(const QColor &c, double d, QWidget *p) : QWidget(p), m_c(c), m_d(d)
        {
            const int edge = int(std::ceil(m_d));
            setFixedSize(edge, edge);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_c);
            p.drawEllipse(QRectF(0, 0, m_d, m_d));
        }

    private:
        QColor m_c;
        double m_d;
    };
    return new Dot(color, crewScaled(base), parent);
}

RBListRow *crewRow(const CrewMember &m)
{
    const QString name = CrewName::display(m.name);
    QString title = name;
    if (m.isMe)
        title += QLatin1Char(' ') + L10n::t("(you)");
    QStringList parts;
    for (const std::optional<QString> &part : {m.role, m.groupName}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    for (const CrewTag &tag : m.tags)
        parts.append(tag.name);
    const bool mailShown = CrewName::isFallback(m.name) && m.email && !m.email->isEmpty();
    if (parts.isEmpty() && mailShown)
        parts.append(*m.email);
    QStringList help{name};
    if (mailShown)
        help.append(*m.email);
    if (m.isTourAdmin)
        help.append(L10n::t("Tour admin"));
    if (const auto statusHelp = CrewStatus::help(m))
        help.append(*statusHelp);

    QWidget *trailing = nullptr;
    if (m.isTourAdmin) {
        auto *star = new RBSymbolView(QStringLiteral("star.fill"));
        star->setSymbolSize(Fs::caption().pixelSize());
        star->setColor(RB::warning());
        star->setAccessibleName(L10n::t("Tour admin"));
        trailing = star;
    }
    RBPill *pill = nullptr;
    if (const auto status = CrewStatus::pill(m, false))
        pill = new RBPill(status->text, status->tone, status->icon);
    auto *row = new RBListRow(title, parts.join(QStringLiteral(" · ")), pill, help.join(QLatin1Char('\n')), false,
                              new CrewAvatar(m.initials(), m.groupColor, 28, false), trailing);
    row->setObjectName(QStringLiteral("crewRow:") + m.id);
    return row;
}

bool CrewValueGrid::isEmptyValue(const QString &value)
{
    const QString t = value.trimmed();
    return t.isEmpty() || t == QLatin1String("-") || t == QStringLiteral("–");
}

QString CrewValueGrid::shown(const QString &value)
{
    return L10n::t(DayFormat::date(value));
}

CrewValueGrid::CrewValueGrid(const QList<CrewProfile::Row> &rows, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < rows.size(); ++i) {
        const CrewProfile::Row &row = rows.at(i);
        grid->addWidget(DayUi::label(L10n::t(row.label), Fs::body(), DayUi::Tone::Secondary, true), i, 0, Qt::AlignTop);
        if (isEmptyValue(row.value)) {
            QLabel *dash = DayUi::label(QStringLiteral("–"), Fs::body());
            RBWidgets::setForeground(dash, RB::tertiaryLabel());
            grid->addWidget(dash, i, 1, Qt::AlignTop);
            continue;
        }
        const QString text = shown(row.value);
        auto *cell = new QWidget;
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        line->addWidget(DayUi::label(text, Fs::body(), DayUi::Tone::Primary, true, true));
        line->addWidget(new RBCopyButton(text));
        line->addStretch(1);
        rbCopyable(cell, text);
        grid->addWidget(cell, i, 1, Qt::AlignTop);
    }
}

CrewPane::CrewPane(QWidget *parent) : QWidget(parent)
{
    rbCanvas(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    auto *column = new RBReadableColumn(content);
    auto *host = new QWidget;
    auto *hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(24, 24, 24, 24);
    hostLayout->addWidget(column);
    hostLayout->addStretch(1);
    scroll->setWidget(host);
    scroll->viewport()->setAutoFillBackground(false);
    host->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

void CrewPane::add(QWidget *block)
{
    m_column->addWidget(block);
}

QWidget *crewPageHeader(const QString &title, const std::optional<QString> &message, QWidget *accessory)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("crewPageHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    QLabel *titleLabel = DayUi::label(title, Fs::largeTitle(), DayUi::Tone::Primary, true);
    titleLabel->setObjectName(QStringLiteral("title"));
    line->addWidget(titleLabel, 1, Qt::AlignBottom);
    if (accessory)
        line->addWidget(accessory, 0, Qt::AlignBottom);
    column->addLayout(line);
    if (message)
        column->addWidget(crewSecondary(*message, Fs::callout()));
    return header;
}

QLabel *crewSecondary(const QString &text, const QFont &font, QWidget *parent)
{
    return DayUi::label(text, font, DayUi::Tone::Secondary, true, false, parent);
}

QString crewButtonText(const QString &text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

QCheckBox *crewBoxFor(const QList<QCheckBox *> &boxes, const QString &key)
{
    for (QCheckBox *box : boxes) {
        if (box->property("key").toString() == key)
            return box;
    }
    return nullptr;
}

QWidget *crewLoadFailed(const AppStore &store, std::function<void()> retry)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("crewLoadFailed"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new RBInlineMessage(store.banner().value_or(L10n::t("Could not load.")), RBTone::Danger));
    auto *again = new QPushButton(L10n::t("Try again"));
    again->setObjectName(QStringLiteral("tryAgain"));
    RBSecondaryButtonStyle::shared()->apply(again);
    QObject::connect(again, &QPushButton::clicked, again, std::move(retry));
    column->addWidget(again, 0, Qt::AlignLeft);
    return box;
}

CrewFitRow::CrewFitRow(QWidget *lead, QWidget *trail, int spacing, int stackedSpacing, bool trailAtEnd, QWidget *parent)
    : QWidget(parent), m_lead(lead), m_trail(trail), m_spacing(spacing), m_stackedSpacing(stackedSpacing),
      m_trailAtEnd(trailAtEnd)
{
    lead->setParent(this);
    trail->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool CrewFitRow::fits(int width) const
{
    return m_lead->sizeHint().width() + m_spacing + m_trail->sizeHint().width() <= width;
}

int CrewFitRow::heightAt(const QWidget *w, int width)
{
    return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
}

int CrewFitRow::heightForWidth(int width) const
{
    if (fits(width))
        return std::max(m_lead->sizeHint().height(), m_trail->sizeHint().height());
    return heightAt(m_lead, width) + m_stackedSpacing + heightAt(m_trail, width);
}

QSize CrewFitRow::sizeHint() const
{
    return {m_lead->sizeHint().width() + m_spacing + m_trail->sizeHint().width(),
            std::max(m_lead->sizeHint().height(), m_trail->sizeHint().height())};
}

QSize CrewFitRow::minimumSizeHint() const
{
    return {std::max(m_lead->minimumSizeHint().width(), m_trail->minimumSizeHint().width()), 0};
}

void CrewFitRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void CrewFitRow::place()
{
    const int w = width();
    const bool beside = fits(w);
    if (beside != m_beside) {
        m_beside = beside;
        updateGeometry();
    }
    if (beside) {
        const int leadWidth = m_lead->sizeHint().width();
        const int h = height();
        m_lead->setGeometry(0, (h - m_lead->sizeHint().height()) / 2, leadWidth, m_lead->sizeHint().height());
        const int trailWidth = m_trailAtEnd ? m_trail->sizeHint().width() : w - leadWidth - m_spacing;
        const int x = m_trailAtEnd ? w - trailWidth : leadWidth + m_spacing;
        m_trail->setGeometry(x, (h - m_trail->sizeHint().height()) / 2, trailWidth, m_trail->sizeHint().height());
    } else {
        const int leadHeight = heightAt(m_lead, w);
        m_lead->setGeometry(0, 0, w, leadHeight);
        m_trail->setGeometry(0, leadHeight + m_stackedSpacing, w, heightAt(m_trail, w));
    }
}
