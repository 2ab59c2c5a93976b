/*
 * Defines the JSON decoders of the rates, the tour's defaults and one show's settlement, by the
 * members each reads.
 */
#include "merch/MerchSettle.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchRates, feeSoft, feeHard, taxPct, cardPct)

RB_JSON_DECODE(MerchDefaults, feeSoft, feeHard, taxPct, cardPct, taxIncluded)

RB_JSON_DECODE(MerchSettle, pieces, unitsPerHead, grossCalc, gross, tillUsed, tillDiff, tax, revenue, perHead,
               feeSoft, feeHard, card, net, profit, cogs, rates)
