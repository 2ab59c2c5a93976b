/*
 * Defines the JSON decoders of the upcoming shows, forecasts and stock rows, member by member.
 */
#include "merch/MerchStock.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchUpcoming, date, city, expected)

RB_JSON_DECODE(MerchForecast, state, lastOk, shortAt, missing, needAll, showsLeft, showsOk)

RB_JSON_DECODE(MerchStockRow, variant, artist, stock, sold, onOrder, per100, forecast)
