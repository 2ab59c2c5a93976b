#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The one money model. Its selection names the money page shown: "overview", "papers",
// "access", "budget", "crew", "receipts", "invoices", "inv:" plus an invoice, or a show. The
// navigation writes it (and the pending selection that a newly loaded tour takes over).
class MoneyModel : public QObject {
    Q_OBJECT

public:
    static MoneyModel &shared();

    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &value);

    const std::optional<QString> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<QString> &value) { m_pendingSelection = value; }

    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    MoneyModel() = default;

    std::optional<QString> m_selection;
    std::optional<QString> m_pendingSelection;
};
