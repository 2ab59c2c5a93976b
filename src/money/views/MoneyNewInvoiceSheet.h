#pragma once

#include "money/MoneyInvoice.h"
#include "money/views/MoneyEditor.h"

class QComboBox;

// Creates a draft invoice for one show; the service makes it from the show's deal,
// settlement and promoter. The new draft's page opens when it is there.
class MoneyNewInvoiceSheet : public MoneyEditor {
    Q_OBJECT

public:
    explicit MoneyNewInvoiceSheet(AppStore &store, QWidget *parent = nullptr);

    // "Fri, 2 May · Berlin", with the artist on tours with several and the deal summary.
    static QString showLabel(const MoneyInvoiceShow &show, bool multi);

    QJsonObject body() const;
    QCoro::Task<> create();

    QComboBox *show() const { return m_show; }
    QComboBox *language() const { return m_lang; }

private:
    QComboBox *m_show;
    QComboBox *m_lang;
};
