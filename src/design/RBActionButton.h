#pragma once

#include <QtCore/QString>

class QPushButton;

// The push buttons of a detail page's actions: the main one filled, the others outlined,
// each showing its title literally (an "&" in it stays an "&", never a mnemonic).
namespace RBActionButton {

QPushButton *make(const QString &title, bool primary);
// With the symbol `symbol` before the title.
QPushButton *make(const QString &title, const QString &symbol, bool primary);

} // namespace RBActionButton
