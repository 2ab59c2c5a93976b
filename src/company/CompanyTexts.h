#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the company area that the account table does not hold yet; handed in
// as a part of that table (DeAccount), which the account, company and console screens share.
std::span<const L10nPair> companyTexts();

void provideCompanyTexts();
