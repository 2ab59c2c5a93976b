/*
 * Builds a settings form as cards stacked in a scrolling page. A section is a column of header
 * label, framed card and footer label; inside the card a form layout of rows comes first and free
 * blocks follow. The form hands out sections through addSection, which goes through addWidget like
 * any other widget. Widgets are made without a parent and get their owner when a layout takes
 * them.
 */
#include "design/AccountForm.h"

#include "design/CommsLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AccountFormSection::AccountFormSection(const QString &header, const QString &footer, QWidget *parent)
    : QWidget(parent)
{
    m_column = RBBox::column(this, 6);
    m_header = RBWidgets::textLabel(header, true);
    CommsLook::font(m_header, Fs::headline);
    m_column->addWidget(m_header); // in its place before it may show: no window of its own
    // Hidden, the label takes neither height nor spacing in the column; setHeader with text brings
    // it back.
    m_header->setVisible(!header.isEmpty());

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("accountFormCard"));
    card->setFrameShape(QFrame::StyledPanel);
    m_card = new QVBoxLayout(card);
    m_card->setContentsMargins(12, 10, 12, 10);
    m_card->setSpacing(8);
    m_rows = new QFormLayout;
    m_card->addLayout(m_rows);
    arrangeRows(m_rows);
    m_column->addWidget(card);

    m_footer = RBWidgets::textLabel(footer, true);
    CommsLook::font(m_footer, Fs::caption);
    CommsLook::tint(m_footer, RB::secondaryLabel());
    m_column->addWidget(m_footer);
    m_footer->setVisible(!footer.isEmpty());
}

void AccountFormSection::arrangeRows(QFormLayout *rows)
{
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(8);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A field that does not fit beside its label (a long choice, German labels, a narrow
    // window) goes below it: the form never grows wider than its page's view.
    rows->setRowWrapPolicy(QFormLayout::WrapLongRows);
}

void AccountFormSection::addRow(const QString &label, QWidget *field)
{
    m_rows->addRow(label, field);
}

void AccountFormSection::addRow(QWidget *label, QWidget *field)
{
    m_rows->addRow(label, field);
}

void AccountFormSection::addRow(QWidget *wide)
{
    m_rows->addRow(wide);
}

void AccountFormSection::addBlock(QWidget *block)
{
    // The rows' layout already stands first in the card, so a block stays below rows added after
    // it.
    m_card->addWidget(block);
}

void AccountFormSection::setHeader(const QString &text)
{
    m_header->setText(text);
    m_header->setVisible(!text.isEmpty());
}

void AccountFormSection::setFooter(const QString &text)
{
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}

void AccountFormSection::setFooterWidget(QWidget *widget)
{
    // The label keeps its place above the widget, so a later setFooter with text shows both.
    m_footer->hide();
    m_column->addWidget(widget);
}

AccountForm::AccountForm(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(20, 16, 20, 16);
    m_column->setSpacing(18);
    // Takes the spare height, so a few sections stay together at the top.
    m_column->addStretch(1);
    setWidget(page);
    rbCanvas(this);
}

AccountFormSection *AccountForm::addSection(const QString &header, const QString &footer)
{
    auto *section = new AccountFormSection(header, footer);
    addWidget(section);
    return section;
}

void AccountForm::addWidget(QWidget *widget)
{
    // Inserts just before the closing stretch: an empty form counts 1 and inserts at 0, one with
    // two widgets counts 3 and inserts at 2.
    m_column->insertWidget(m_column->count() - 1, widget);
}
