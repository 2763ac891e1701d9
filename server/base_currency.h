#pragma once
// Journal lines in the workspace's base currency. A voucher in another currency is turned into base
// cents once, when it is posted, and those cents are kept with its lines: balances and reports add
// up the kept cents and never multiply by the rate again, so a workspace's balances always add up
// to exactly zero.
//
// Each line is rounded to whole base cents (half away from zero). Rounding lines one by one can
// leave the two sides a cent or two apart (0.01 + 0.01 against 0.02 at 3.6725 gives 4 + 4 against
// 7), so the voucher's total is converted as well and on each side the largest line takes what the
// rounding left over: base debits = base credits = the converted total.
#include "request_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace BaseCurrency {

struct Line {
    std::int64_t debitCents = 0; // in the voucher's currency; a line has one side
    std::int64_t creditCents = 0;
};

struct Converted {
    std::int64_t debitCents = 0; // in the base currency
    std::int64_t creditCents = 0;
};

// `cents` × `rate` in whole cents, half away from zero; nullopt when the result is not finite or
// larger than the largest amount a voucher can hold.
inline std::optional<std::int64_t> convert(std::int64_t cents, double rate)
{
    const double exact = double(cents) * rate;
    if (!std::isfinite(exact) || std::fabs(exact) > double(RequestChecks::kMaxAmountCents)) return std::nullopt;
    return std::int64_t(std::round(exact));
}

namespace detail {

// Brings one side's rounded lines to `target`: the largest line (the first of equals) takes the
// difference. A shortfall larger than that line (only possible when every line of the side is a
// cent or so) is taken from the next largest, and so on, so no line turns negative.
inline void settleSide(const std::vector<std::int64_t>& given, std::vector<std::int64_t>& base, std::int64_t target)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i] != 0) order.push_back(i);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return given[a] > given[b]; });
    std::int64_t rest = target;
    for (std::size_t i : order) rest -= base[i];
    if (rest >= 0) {
        base[order.front()] += rest;
        return;
    }
    for (std::size_t i : order) {
        const std::int64_t taken = std::min(base[i], -rest);
        base[i] -= taken;
        rest += taken;
        if (rest == 0) break;
    }
}

} // namespace detail

// The lines of a balanced voucher in base cents, in their order. `totalCents` is what each side
// adds up to in the voucher's currency. nullopt when an amount in the base currency would be larger
// than a voucher can hold.
inline std::optional<std::vector<Converted>> convertLines(const std::vector<Line>& lines,
                                                          std::int64_t totalCents, double rate)
{
    const auto target = convert(totalCents, rate);
    if (!target) return std::nullopt;
    std::vector<std::int64_t> debits(lines.size()), credits(lines.size());
    std::vector<std::int64_t> baseDebits(lines.size()), baseCredits(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        debits[i] = lines[i].debitCents;
        credits[i] = lines[i].creditCents;
        const auto d = convert(debits[i], rate);
        const auto c = convert(credits[i], rate);
        if (!d || !c) return std::nullopt;
        baseDebits[i] = *d;
        baseCredits[i] = *c;
    }
    detail::settleSide(debits, baseDebits, *target);
    detail::settleSide(credits, baseCredits, *target);
    std::vector<Converted> out(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) out[i] = {baseDebits[i], baseCredits[i]};
    return out;
}

} // namespace BaseCurrency
