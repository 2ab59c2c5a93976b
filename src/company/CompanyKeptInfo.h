#pragma once

#include "company/CompanyRecords.h"

#include <optional>

// The company record kept on disk, decoded on a worker thread before the area is first opened.
// A stored session that opens while the service is out of reach shows the kept record as the
// company area opens; decoding it there held up the area's first opening.
namespace CompanyKeptInfo {

// Begins decoding the kept company record of a stored session (none without one). Main
// thread only.
void prepare();
// The record decoded ahead, taken once (waiting for the rest of its decoding if it is still
// under way). Nothing when none was prepared, when it did not decode, or when the file has
// been written anew since: the caller then reads the file itself. Main thread only.
std::optional<CompanyInfo> take();
// Drops any record decoded ahead without waiting for it: the service answers, the model
// already holds a record, or a session ends.
void drop();
// Whether a record is waiting to be taken (tests).
bool isPrepared();

} // namespace CompanyKeptInfo
