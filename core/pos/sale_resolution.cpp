/*
 * Works out what became of a sale post that got no answer, from the body the server stored under
 * its voucher number. bodyHolds compares a stored body with each sent attempt, recursively.
 * postedInput first looks for the newest attempt whose body the stored one fully holds. Failing
 * that, it reads the stored payment mode through modeOf (the narration, else the debit ledgers
 * that debitsOf adds up) and rebuilds the newest attempt of the same cart with that mode and its
 * split portions. refusesNumber tells whether a refusal names the voucher number as already used,
 * and lookupQuery builds the parameters for the look-up that then follows.
 */
#include "pos/sale_resolution.h"

#include "money/money.h"

QueryParams SaleResolution::lookupQuery(const QString& dataid, const QString& voucherNo)
{
    // The voucher type is fixed for every look-up; only the workspace and the number vary.
    return {{QStringLiteral("dataid"), dataid},
            {QStringLiteral("voucher_no"), voucherNo},
            {QStringLiteral("voucher_type_id"), QStringLiteral("5")}};
}

QByteArray SaleResolution::cartKey(const SaleInput& in)
{
    // The key is an array of each line's JSON, then the discount, then the customer. Two inputs
    // give equal keys only when all lines match in order and both other values match. Payment
    // fields are not in the key, so switching the mode keeps it.
    Json key = Json::array();
    for (const CartLine& l : in.lines)
        key.push_back(l.toJson());
    key.push_back(in.discountPercent);
    key.push_back(JsonUtil::str(in.customer));
    return JsonUtil::dump(key);
}

bool SaleResolution::bodyHolds(const Json& stored, const Json& sent)
{
    // Extra members in stored are allowed. For example, sent {"a":1} is held by stored
    // {"a":1,"id":9} but not by {"a":2}.
    if (sent.is_object()) {
        if (!stored.is_object())
            return false;
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            const auto found = stored.find(it.key());
            if (found == stored.end() || !bodyHolds(*found, *it))
                return false;
        }
        return true;
    }
    if (sent.is_array()) {
        // Lists must match in length and element by element, so a stored list with one more line
        // does not hold the sent one.
        if (!stored.is_array() || stored.size() != sent.size())
            return false;
        for (size_t i = 0; i < sent.size(); ++i) {
            if (!bodyHolds(stored[i], sent[i]))
                return false;
        }
        return true;
    }
    return stored == sent; // numbers compare by value, 5 and 5.0 alike
}

namespace {

long long centsOf(const Json& line, const char* key)
{
    const auto it = line.find(key);
    // A missing or non-numeric member gives 0, which debitsOf then skips as no debit.
    return it != line.end() && it->is_number() ? NumberUtil::toCents(it->get<double>()) : 0;
}

// The payment debits of a posted body by ledger: cash, card, points, other.
struct PostedDebits {
    long long cash = 0, card = 0, points = 0, other = 0;
};

PostedDebits debitsOf(const Json& body)
{
    PostedDebits d;
    const auto details = body.find("details");
    if (details == body.end() || !details->is_array())
        return d;
    for (const Json& line : *details) {
        if (!line.is_object())
            continue;
        const long long debit = centsOf(line, "debit");
        // Credit lines and zero debits carry no payment.
        if (debit <= 0)
            continue;
        const auto ledger = line.find("ledger_id");
        // A missing or non-integer ledger id becomes 0. Like any id other than 1, 2 or 10, it adds
        // to other. For example, 10.00 on ledger 1 and 5.00 on ledger 7 give cash 1000 and other
        // 500.
        const long long id = ledger != line.end() && ledger->is_number_integer() ? ledger->get<long long>() : 0;
        (id == 1 ? d.cash : id == 2 ? d.card : id == 10 ? d.points : d.other) += debit;
    }
    return d;
}

QString textOf(const Json& body, const char* key)
{
    const auto it = body.find(key);
    // Empty when the member is missing or not a string.
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

std::optional<PaymentMode> SaleResolution::modeOf(const Json& body)
{
    if (!body.is_object())
        return std::nullopt;
    const QString narration = textOf(body, "narration");
    static const QString prefix = QStringLiteral("POS Transaction via ");
    // The narration decides only when its text after the prefix equals a mode's label exactly; an
    // unknown label falls through to the debits.
    if (narration.startsWith(prefix)) {
        const QString label = narration.mid(prefix.size());
        for (int i = 0; i < PaymentModes::kCount; ++i) {
            if (PaymentModes::label(PaymentMode(i)) == label)
                return PaymentMode(i);
        }
    }
    const PostedDebits d = debitsOf(body);
    // For example, cash alone gives Cash and cash with card gives Split. Points alone also give
    // Split, and only other alone gives CreditAccount.
    const int kinds = (d.cash > 0) + (d.card > 0) + (d.points > 0) + (d.other > 0);
    if (kinds == 0)
        return std::nullopt;
    if (kinds > 1 || d.points > 0)
        return PaymentMode::Split;
    return d.cash > 0 ? PaymentMode::Cash : d.card > 0 ? PaymentMode::Card : PaymentMode::CreditAccount;
}

std::optional<SaleInput> SaleResolution::postedInput(const std::vector<SaleAttempt>& attempts, const Json& storedBody)
{
    if (!storedBody.is_object())
        return std::nullopt;
    // Newest first, so when several attempts' bodies are held, the latest one wins.
    for (auto it = attempts.rbegin(); it != attempts.rend(); ++it) {
        if (bodyHolds(storedBody, it->body))
            return it->input;
    }
    // With no exact match, fall back to the sale's own members, but only when a payment mode can
    // be read from the stored body.
    const std::optional<PaymentMode> mode = modeOf(storedBody);
    if (!mode)
        return std::nullopt;
    for (auto it = attempts.rbegin(); it != attempts.rend(); ++it) {
        const Json& sent = it->body;
        bool same = true;
        for (const char* key : {"items", "customer_name", "total_amount", "currency_code"}) {
            const auto a = sent.find(key);
            const auto b = storedBody.find(key);
            // Each key must be absent from both bodies, or present in both with the stored value
            // holding the sent one.
            if ((a == sent.end()) != (b == storedBody.end()) || (a != sent.end() && !bodyHolds(*b, *a)))
                same = false;
        }
        if (!same)
            continue;
        SaleInput in = it->input;
        const PostedDebits d = debitsOf(storedBody);
        const QString total = Money::fromCents(SaleRequest::figures(in).totalCents).fixed2();
        // The total comes from the attempt's own figures, so a Card attempt posted as Cash shows
        // the exact total as tendered.
        if (*mode == PaymentMode::Cash && in.mode != PaymentMode::Cash)
            in.tendered = total; // what was handed over is not in the body
        if (*mode == PaymentMode::Split) {
            // Stored cents become units before NumberUtil::fixed2; for example, 1250 cash cents
            // give 12.5.
            in.splitCash = NumberUtil::fixed2(double(d.cash) / 100.0);
            in.splitCard = NumberUtil::fixed2(double(d.card) / 100.0);
            in.splitPoints = NumberUtil::fixed2(double(d.points) / 100.0);
        }
        in.mode = *mode;
        return in;
    }
    // No attempt matches the stored sale, so the number belongs to another sale.
    return std::nullopt;
}

bool SaleResolution::refusesNumber(const Json& reply, const QString& voucherNo)
{
    // Without a reply object or a number to look for, it is never a refusal of the number.
    if (!reply.is_object() || voucherNo.isEmpty())
        return false;
    const QString error = textOf(reply, "error");
    if (!error.contains(QStringLiteral("already"), Qt::CaseInsensitive))
        return false;
    // The number itself, not a longer one that starts with it.
    for (qsizetype at = error.indexOf(voucherNo); at >= 0; at = error.indexOf(voucherNo, at + 1)) {
        const qsizetype end = at + voucherNo.size();
        // A match counts only at the end of the text, or before a character that is not a letter,
        // digit or '-'. With number POS-12, "POS-12 already used" counts, while "POS-123 already
        // used" does not, and the loop goes on to later occurrences.
        if (end >= error.size() || !(error[end].isLetterOrNumber() || error[end] == QLatin1Char('-')))
            return true;
    }
    return false;
}
