#include "records/voucher.h"

#include "json/json_reader.h"
#include "records/reply_reading.h"
#include "records/text_pool.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Helpers of this file alone, in a namespace of their own: the build may compile several files as
// one unit.
namespace VoucherDecode {

// A JSON number as the text pool compares it.
TextPool::Number numberKey(const Json& v)
{
    TextPool::Number number{int(v.type()), 0};
    if (v.is_number_float()) {
        const double d = v.get_ref<const double&>();
        std::memcpy(&number.bits, &d, sizeof d);
    } else if (v.is_number_integer()) {
        number.bits = std::uint64_t(v.get<qint64>());
    }
    return number;
}

// The member's text form, as JsonUtil::textForm writes it.
QString textOf(const Json& v, TextPool* pool, int slot = 0)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        return pool ? pool->of(s, slot) : QString::fromStdString(s);
    }
    if (pool && v.is_number())
        if (const QString* same = pool->sameNumber(numberKey(v), slot))
            return *same;
    const std::string dumped = v.dump();
    if (!pool)
        return QString::fromStdString(dumped);
    QString text = pool->of(dumped, slot);
    if (v.is_number())
        pool->rememberNumber(numberKey(v), slot);
    return text;
}

// An integer member: a JSON integer, or a text that is one once trimmed.
std::optional<qint64> integerOf(const Json& v)
{
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_string()) {
        bool ok = false;
        const qint64 n = JsonUtil::qstr(v.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// The text without a copy when it is a JSON text; other values in their text form.
std::string_view rawText(const Json* v, std::string& scratch)
{
    if (!v)
        return {};
    if (v->is_string())
        return v->get_ref<const std::string&>();
    scratch = v->dump();
    return scratch;
}

// ASCII letters compared without regard to case; `lowerNeedle` is in lower case.
bool containsNoCase(std::string_view text, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > text.size())
        return false;
    for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lowerNeedle.size()) {
            char c = text[i + k];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != lowerNeedle[k])
                break;
            ++k;
        }
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

// The members a voucher is read from, found in one walk over the record's members (a lookup by
// name walks them anew for every key); keys are compared by length first.
struct Members {
    const Json* id = nullptr;
    bool idKey = false;
    const Json* voucherNo = nullptr;
    const Json* voucherDate = nullptr;
    const Json* date = nullptr;
    const Json* typeName = nullptr;
    const Json* voucherType = nullptr;
    const Json* type = nullptr;
    const Json* typeId = nullptr;
    const Json* status = nullptr;
    const Json* customer = nullptr;
    const Json* ledgerName = nullptr;
    const Json* branch = nullptr;
    const Json* currencyCode = nullptr;
    const Json* currency = nullptr;
    const Json* rate = nullptr;
    const Json* total = nullptr;
    const Json* narration = nullptr;
    const Json* method = nullptr;
    const Json* refNo = nullptr;
    const Json* referenceNo = nullptr;
    const Json* invoiceTemplate = nullptr;
    const Json* dueDate = nullptr;
    const Json* salesperson = nullptr;
    const Json* customerNotes = nullptr;
    const Json* termsConditions = nullptr;
    const Json* issuedAt = nullptr;
    const Json* shipping = nullptr;
    const Json* adjustment = nullptr;
    const Json* tax = nullptr;
    const Json* party = nullptr;
};

// The members of an object's (key, value) pairs from `first` to `last`.
template <class Pair>
Members membersOf(const Pair* first, const Pair* last)
{
    Members m;
#define KESTROVA_KEY_IS(literal) (std::memcmp(k.data(), literal, sizeof(literal) - 1) == 0)
    for (; first != last; ++first) {
        const std::string& k = first->first;
        const Json& value = first->second;
        if (k.size() == 2 && KESTROVA_KEY_IS("id")) {
            m.idKey = true;
            m.id = &value;
            continue;
        }
        if (value.is_null())
            continue;
        switch (k.size()) {
        case 4:
            if (KESTROVA_KEY_IS("type")) m.type = &value;
            else if (KESTROVA_KEY_IS("date")) m.date = &value;
            break;
        case 6:
            if (KESTROVA_KEY_IS("status")) m.status = &value;
            else if (KESTROVA_KEY_IS("method")) m.method = &value;
            else if (KESTROVA_KEY_IS("ref_no")) m.refNo = &value;
            break;
        case 8:
            if (KESTROVA_KEY_IS("currency")) m.currency = &value;
            else if (KESTROVA_KEY_IS("due_date")) m.dueDate = &value;
            break;
        case 9:
            if (KESTROVA_KEY_IS("branch_id")) m.branch = &value;
            else if (KESTROVA_KEY_IS("narration")) m.narration = &value;
            else if (KESTROVA_KEY_IS("issued_at")) m.issuedAt = &value;
            break;
        case 10:
            if (KESTROVA_KEY_IS("voucher_no")) m.voucherNo = &value;
            else if (KESTROVA_KEY_IS("adjustment")) m.adjustment = &value;
            else if (KESTROVA_KEY_IS("tax_amount")) m.tax = &value;
            break;
        case 11:
            if (KESTROVA_KEY_IS("ledger_name")) m.ledgerName = &value;
            else if (KESTROVA_KEY_IS("salesperson")) m.salesperson = &value;
            break;
        case 12:
            if (KESTROVA_KEY_IS("voucher_type")) m.voucherType = &value;
            else if (KESTROVA_KEY_IS("total_amount")) m.total = &value;
            else if (KESTROVA_KEY_IS("voucher_date")) m.voucherDate = &value;
            else if (KESTROVA_KEY_IS("reference_no")) m.referenceNo = &value;
            break;
        case 13:
            if (KESTROVA_KEY_IS("customer_name")) m.customer = &value;
            else if (KESTROVA_KEY_IS("currency_code")) m.currencyCode = &value;
            else if (KESTROVA_KEY_IS("exchange_rate")) m.rate = &value;
            break;
        case 14:
            if (KESTROVA_KEY_IS("customer_notes")) m.customerNotes = &value;
            break;
        case 15:
            if (KESTROVA_KEY_IS("voucher_type_id")) m.typeId = &value;
            else if (KESTROVA_KEY_IS("party_ledger_id")) m.party = &value;
            break;
        case 16:
            if (KESTROVA_KEY_IS("invoice_template")) m.invoiceTemplate = &value;
            else if (KESTROVA_KEY_IS("shipping_charges")) m.shipping = &value;
            else if (KESTROVA_KEY_IS("terms_conditions")) m.termsConditions = &value;
            break;
        case 17:
            if (KESTROVA_KEY_IS("voucher_type_name")) m.typeName = &value;
            break;
        default: break;
        }
    }
#undef KESTROVA_KEY_IS
    return m;
}

Members membersOf(const Json& v)
{
    if (!v.is_object())
        return Members();
    const auto& members = v.get_ref<const Json::object_t&>();
    return membersOf(members.data(), members.data() + members.size());
}

// Reads the members into `v`, a record with nothing set.
void decodeInto(Voucher& v, const Members& m, TextPool* pool)
{
    const auto text = [&](const Json* member, QString& into, Voucher::Flag flag) {
        if (!member)
            return;
        into = textOf(*member, pool, std::countr_zero(quint32(flag))); // a slot per field
        v.flags |= flag;
    };
    if (m.idKey) {
        v.flags |= Voucher::HasIdKey;
        v.id = *m.id;
    }
    if (m.voucherNo) {
        // Numbers are unique to their voucher: not worth keeping in the pool.
        v.voucherNo = textOf(*m.voucherNo, nullptr);
        v.flags |= Voucher::HasVoucherNo | (m.voucherNo->is_string() ? Voucher::VoucherNoIsText : 0u);
    }
    text(m.voucherDate, v.voucherDate, Voucher::HasVoucherDate);
    text(m.date, v.date, Voucher::HasDate);
    text(m.typeName, v.typeName, Voucher::HasTypeName);
    text(m.status, v.status, Voucher::HasStatus);
    text(m.customer, v.customerName, Voucher::HasCustomerName);
    text(m.ledgerName, v.ledgerName, Voucher::HasLedgerName);
    if (m.branch) {
        text(m.branch, v.branchId, Voucher::HasBranchId);
        if (m.branch->is_string())
            v.flags |= Voucher::BranchIdIsText;
    }
    text(m.currencyCode, v.currencyCode, Voucher::HasCurrencyCode);
    text(m.currency, v.currency, Voucher::HasCurrency);
    text(m.narration, v.narration, Voucher::HasNarration);
    if (m.method)
        v.method = textOf(*m.method, pool, TextPool::kSlots - 1);
    text(m.refNo, v.refNo, Voucher::HasRefNo);
    text(m.referenceNo, v.referenceNo, Voucher::HasReferenceNo);
    text(m.invoiceTemplate, v.invoiceTemplate, Voucher::HasInvoiceTemplate);
    text(m.dueDate, v.dueDate, Voucher::HasDueDate);
    text(m.salesperson, v.salesperson, Voucher::HasSalesperson);
    // Notes and terms repeat from invoice to invoice; the slots of flags that name no text.
    if (m.customerNotes)
        v.customerNotes = textOf(*m.customerNotes, pool, TextPool::kSlots - 3);
    if (m.termsConditions)
        v.termsConditions = textOf(*m.termsConditions, pool, TextPool::kSlots - 4);
    if (m.issuedAt)
        v.issuedAt = textOf(*m.issuedAt, nullptr);
    if (m.shipping) {
        text(m.shipping, v.shippingText, Voucher::HasShipping);
        v.shipping = Money::fromAmount(JsonUtil::numberOf(*m.shipping));
    }
    if (m.adjustment) {
        text(m.adjustment, v.adjustmentText, Voucher::HasAdjustment);
        v.adjustment = Money::fromAmount(JsonUtil::numberOf(*m.adjustment));
    }
    if (m.total) {
        const double total = JsonUtil::numberOf(*m.total);
        v.total = Money::fromAmount(std::isfinite(total) ? total : 0.0);
    }
    if (m.tax && m.tax->is_number()) {
        v.taxAmount = Money::fromAmount(m.tax->get<double>());
        v.flags |= Voucher::HasTaxAmount;
    }
    if (m.typeId)
        if (const auto id = integerOf(*m.typeId)) {
            v.typeId = *id;
            v.flags |= Voucher::HasTypeId;
        }
    if (m.party)
        if (const auto id = integerOf(*m.party)) {
            v.partyLedgerId = *id;
            v.flags |= Voucher::HasPartyLedgerId;
        }
    // The exchange rate as the reports read it: a finite number, a text that is one, else 1.
    if (m.rate) {
        if (m.rate->is_number()) {
            const double rate = m.rate->get<double>();
            if (std::isfinite(rate))
                v.exchangeRate = rate;
        } else if (m.rate->is_string()) {
            v.exchangeRate = NumberUtil::parseOr(JsonUtil::qstr(m.rate->get_ref<const std::string&>()), 1.0);
        }
    }

    // The kind the reports and the general ledger read: voucher_type, else type, else voucher_type_name.
    const Json* kind = m.voucherType ? m.voucherType : m.type ? m.type : m.typeName;
    if (kind == m.typeName)
        v.kind = v.typeName;
    else
        v.kind = textOf(*kind, pool, TextPool::kSlots - 2);

    // The type texts repeat through a list: what they say is read once per distinct text.
    std::string scratch;
    const auto typeFlags = [&]() -> quint32 {
        quint32 flags = 0;
        const QString lowerType = v.typeName.toLower();
        if (lowerType.contains(QLatin1String("sales")))
            flags |= Voucher::Sale;
        if (lowerType.contains(QLatin1String("journal")))
            flags |= Voucher::Journal;
        const std::string_view agingType = rawText(m.typeName, scratch);
        if (!containsNoCase(agingType, "return")) {
            if (containsNoCase(agingType, "sales"))
                flags |= Voucher::SalesForAging;
            if (containsNoCase(agingType, "purchase"))
                flags |= Voucher::PurchaseForAging;
        }
        return flags;
    };
    v.flags |= pool && m.typeName ? pool->flagsOf(v.typeName, 0, typeFlags) : typeFlags();
    // A sale for the sales by customer: the kind names one (else the type id is the number 5), and
    // no return.
    enum : quint32 { NamesSale = 1, NamesReturn = 2 };
    const auto kindFlags = [&]() -> quint32 {
        const std::string_view kindText = rawText(kind, scratch);
        quint32 flags = 0;
        if (kindText.find("Sale") != std::string_view::npos || kindText.find("POS") != std::string_view::npos)
            flags |= NamesSale;
        if (containsNoCase(kindText, "return"))
            flags |= NamesReturn;
        return flags;
    };
    const quint32 kindSays = pool && kind ? pool->flagsOf(v.kind, 1, kindFlags) : kindFlags();
    bool sale = kindSays & NamesSale;
    if (!sale)
        sale = m.typeId && m.typeId->is_number() && m.typeId->get<double>() == 5.0;
    if (sale && !(kindSays & NamesReturn))
        v.flags |= Voucher::SaleForCustomer;
    if (m.status && m.status->is_string() && m.status->get_ref<const std::string&>() == "Paid")
        v.flags |= Voucher::StatusPaid;
}

void decodeInto(Voucher& v, const Json& json, TextPool* pool) { decodeInto(v, membersOf(json), pool); }

// The elements of one run of a list read from the reply's text, in order, as decodeList decodes
// their JSON values: each run with a text pool of its own.
struct Run {
    void operator()(Voucher& into, const RecordReply::Member* members, std::size_t count, bool)
    {
        decodeInto(into, count ? membersOf(members, members + count) : Members(), &pool);
    }
    TextPool pool;
};

} // namespace VoucherDecode


std::optional<qint64> Voucher::integerId() const { return VoucherDecode::integerOf(id); }

QString Voucher::idText() const { return id.is_null() ? QString() : JsonUtil::textForm(id); }

QString Voucher::idRequestText() const { return has(HasIdKey) ? JsonUtil::textForm(id) : QString(); }

Json Voucher::voucherNoJson() const
{
    if (!has(HasVoucherNo))
        return Json();
    if (has(VoucherNoIsText))
        return JsonUtil::str(voucherNo);
    // Any other value was kept as its text form, which reads back as the same value.
    return JsonUtil::parse(voucherNo).value_or(Json(JsonUtil::str(voucherNo)));
}

bool Voucher::inCurrency(const QString& baseCurrency) const
{
    // Compared by the UTF-8 text, as the reports have always matched currencies.
    const QString& code = reportCurrency();
    qsizetype from = 0, to = code.size();
    while (from < to && code.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && code.at(to - 1) == QLatin1Char(' '))
        --to;
    if (from == to)
        return true;
    const QByteArray c = QStringView(code).mid(from, to - from).toUtf8();
    const QByteArray base = baseCurrency.toLower().toUtf8();
    return c.size() == base.size()
           && VoucherDecode::containsNoCase(std::string_view(c.constData(), size_t(c.size())), std::string_view(base.constData(), size_t(base.size())));
}

Money Voucher::convertedTotal() const
{
    const double rate = exchangeRate;
    if (!(rate > 0.0))
        return total;
    const double exact = double(total.cents()) * rate;
    // Past 2^53 cents there are no whole cents to keep.
    if (!std::isfinite(exact) || std::fabs(exact) > 9e15)
        return Money::fromAmount(total.amount() * rate);
    return Money::fromCents((long long)std::round(exact));
}

Voucher Voucher::fromJson(const Json& json)
{
    Voucher v;
    VoucherDecode::decodeInto(v, json, nullptr);
    return v;
}

Voucher::ReplyReading Voucher::readReply(const QByteArray& text, qsizetype inPiecesFrom)
{
    // About one record per this many bytes of a listing's text: room for most lists at once.
    constexpr qsizetype kTextBytesPerRecord = 512;
    return RecordReply::read<Voucher, VoucherDecode::Run>(text, "data", inPiecesFrom, kTextBytesPerRecord);
}

RecordList<Voucher> Voucher::decodeList(const JsonList& list)
{
    TextPool pool;
    RecordList<Voucher> out;
    out.reserve(list.size());
    for (const Json& json : list)
        VoucherDecode::decodeInto(out.emplace_back(), json, &pool);
    return out;
}
