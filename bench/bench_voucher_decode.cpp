// The large workspace's voucher list ("/api/vouchers/list", 50,000 vouchers) decoded into Voucher
// records from the reply's text, three ways, each on one thread:
//   BM_VoucherReplyDirect        Voucher::readReply: the rows read straight from the text, no JSON
//                                of the list built; runs:0 in one pass on one thread, runs:1 in runs
//                                of the list on several threads, as the cache loader reads it
//   BM_VoucherReplyThroughJson   the text read into Json in one pass by the client's reader (as
//                                JsonUtil::read reads it below its size for pieces), then
//                                Voucher::decodeList over the "data" rows; freeing that Json is
//                                timed apart (json_free_ms)
//   BM_VoucherReplySimdjson      simdjson's On-Demand API over the text with a decoder of this
//                                file filling the same fields as Voucher's own decoder; input:0
//                                the text already in its padded buffer and the parser kept,
//                                input:1 the copy into the padded buffer timed too, input:2 that
//                                copy and a new parser each time
// Each with cold:0, the heap keeping what the last decoding freed, and cold:1, the freed memory
// handed back to the system before every decoding (as after a load), which adds the fresh pages
// each way takes.
// The reply's text is fetched once from the large workspace's server, so it is byte for byte the
// reply the client reads. The records themselves are freed outside the timed part. Before the
// simdjson runs, its records are compared field by field with readReply's, for this reply and for
// a few small replies that try the reading rules (numbers, escapes, keys given twice, nulls,
// elements that are no objects); mismatches are printed and counted.
#include "kestrova_server.h"
#include "json/json.h"
#include "json/json_reader.h"
#include "records/text_pool.h"
#include "records/voucher.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "large_workspace.h"

#ifdef KESTROVA_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// With `cold` (the benchmarks' "cold" argument 1) every decoding starts as a load does after the
// last one: the memory freed since handed back to the system (as the shell does after each load),
// so that each pays for the fresh pages it takes. With 0 the heap keeps what the last decoding
// freed (one decoding runs untimed first), and the times are those of the work alone.
void startDecoding(bool cold)
{
    if (cold)
        MemoryUtil::returnFreedMemory();
}

// The voucher list's reply text, fetched once from the large workspace's server.
const QByteArray& replyText()
{
    static const QByteArray text = [] {
        LargeWorkspace::Fixture& f = LargeWorkspace::fixture();
        if (!f.ready)
            return QByteArray();
        httplib::Client client("127.0.0.1", f.port);
        auto res = client.Get(("/kestrova_backend/index.php/api/vouchers/list?dataid=" + f.dataid).c_str());
        if (!res || res->status != 200)
            return QByteArray();
        std::fprintf(stderr, "vouchers/list reply: %lld bytes\n", static_cast<long long>(res->body.size()));
        return QByteArray(res->body.data(), qsizetype(res->body.size()));
    }();
    return text;
}

// Beside the median of the repetitions, the fastest: on a shared machine the other work only
// ever adds time.
double fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

void BM_VoucherReplyDirect(benchmark::State& state)
{
    const QByteArray& text = replyText();
    if (text.isEmpty())
        return state.SkipWithError("no reply");
    const bool cold = state.range(0) == 1;
    const qsizetype inPiecesFrom = state.range(1) == 1 ? JsonUtil::kParseInPiecesBytes : std::numeric_limits<qsizetype>::max();
    if (!cold)
        benchmark::DoNotOptimize(Voucher::readReply(text, inPiecesFrom)); // the heap as the last decoding left it
    std::size_t records = 0;
    for (auto _ : state) {
        startDecoding(cold);
        const auto t0 = Clock::now();
        Voucher::ReplyReading reading = Voucher::readReply(text, inPiecesFrom);
        state.SetIterationTime(secondsSince(t0));
        if (!reading.list)
            return state.SkipWithError("not read");
        records = reading.list->size();
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["vouchers"] = double(records);
}
BENCHMARK(BM_VoucherReplyDirect)->ArgNames({"cold", "runs"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime()->ComputeStatistics("min", fastest);

void BM_VoucherReplyThroughJson(benchmark::State& state)
{
    const QByteArray& text = replyText();
    if (text.isEmpty())
        return state.SkipWithError("no reply");
    const bool cold = state.range(0) == 1;
    if (!cold) {
        // The heap as the last decoding left it.
        JsonUtil::TextReading reading = JsonUtil::read(text, std::numeric_limits<qsizetype>::max());
        if (reading.value && reading.value->contains("data") && reading.value->at("data").is_array())
            benchmark::DoNotOptimize(Voucher::decodeList(reading.value->at("data").get_ref<const Json::array_t&>()));
    }
    std::size_t records = 0;
    double freeSeconds = 0;
    for (auto _ : state) {
        startDecoding(cold);
        const auto t0 = Clock::now();
        // One pass on this thread: the reading JsonUtil::read makes of a text below its size for pieces.
        JsonUtil::TextReading reading = JsonUtil::read(text, std::numeric_limits<qsizetype>::max());
        if (!reading.value || !JsonUtil::isSuccess(*reading.value))
            return state.SkipWithError("not read");
        auto data = reading.value->find("data");
        if (data == reading.value->end() || !data->is_array())
            return state.SkipWithError("no list");
        RecordList<Voucher> list = Voucher::decodeList(data->get_ref<const Json::array_t&>());
        state.SetIterationTime(secondsSince(t0));
        const auto f0 = Clock::now();
        reading.value.reset();
        freeSeconds += secondsSince(f0);
        records = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["vouchers"] = double(records);
    state.counters["json_free_ms"] = state.iterations() ? freeSeconds * 1e3 / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_VoucherReplyThroughJson)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->ComputeStatistics("min", fastest);

#ifdef KESTROVA_HAVE_SIMDJSON

namespace od = simdjson::ondemand;

// One member's value as read by On-Demand: texts unescaped (in the parser's buffer), numbers told
// apart as the client's reader tells them (an integer without a sign unsigned, with one signed, a
// fraction, an exponent or an integer out of range real), arrays and objects as their JSON text.
struct Scalar {
    enum Kind : quint8 { Absent, Null, Text, Unsigned, Signed, Real, Bool, Composite };
    Kind kind = Absent;
    bool boolean = false;
    std::string_view text; // Text: the unescaped text; Composite: the raw JSON
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0;

    bool isNumber() const { return kind == Unsigned || kind == Signed || kind == Real; }
    double asDouble() const { return kind == Unsigned ? double(u) : kind == Signed ? double(i) : d; }
    // The value as the client's reader makes it.
    Json json() const
    {
        switch (kind) {
        case Text: return Json(std::string(text));
        case Unsigned: return Json(u);
        case Signed: return Json(i);
        case Real: return Json(d);
        case Bool: return Json(boolean);
        case Composite: {
            std::optional<Json> v = JsonUtil::readElement(text.data(), text.data() + text.size());
            return v ? std::move(*v) : Json();
        }
        default: return Json();
        }
    }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

simdjson::error_code readScalar(od::value& v, Scalar& s)
{
    od::json_type type;
    if (auto error = v.type().get(type))
        return error;
    switch (type) {
    case od::json_type::string:
        s.kind = Scalar::Text;
        return v.get_string().get(s.text);
    case od::json_type::number: {
        std::string_view token = v.raw_json_token();
        while (!token.empty() && isBlank(token.back()))
            token.remove_suffix(1);
        if (token.find_first_of(".eE") != std::string_view::npos) {
            s.kind = Scalar::Real;
            return v.get_double().get(s.d);
        }
        // An integer, -?(0|[1-9][0-9]*), read as the client's reader reads it: unsigned without a
        // sign, signed with one, real beyond 64 bits.
        const bool negative = !token.empty() && token[0] == '-';
        const std::size_t first = negative ? 1 : 0;
        if (first == token.size() || (token[first] == '0' && token.size() > first + 1))
            return simdjson::NUMBER_ERROR;
        for (std::size_t k = first; k < token.size(); ++k)
            if (token[k] < '0' || token[k] > '9')
                return simdjson::NUMBER_ERROR;
        const char* const b = token.data();
        const char* const e = b + token.size();
        if (negative) {
            if (std::from_chars(b, e, s.i).ec == std::errc()) {
                s.kind = Scalar::Signed;
                return simdjson::SUCCESS;
            }
        } else if (std::from_chars(b, e, s.u).ec == std::errc()) {
            s.kind = Scalar::Unsigned;
            return simdjson::SUCCESS;
        }
        s.kind = Scalar::Real;
        const auto [at, error] = std::from_chars(b, e, s.d);
        return error == std::errc() && std::isfinite(s.d) ? simdjson::SUCCESS : simdjson::NUMBER_ERROR;
    }
    case od::json_type::boolean:
        s.kind = Scalar::Bool;
        return v.get_bool().get(s.boolean);
    case od::json_type::null: {
        bool null = false;
        if (auto error = v.is_null().get(null))
            return error;
        if (!null)
            return simdjson::N_ATOM_ERROR;
        s.kind = Scalar::Null;
        return simdjson::SUCCESS;
    }
    case od::json_type::object: {
        od::object o;
        if (auto error = v.get_object().get(o))
            return error;
        s.kind = Scalar::Composite;
        return o.raw_json().get(s.text);
    }
    case od::json_type::array: {
        od::array a;
        if (auto error = v.get_array().get(a))
            return error;
        s.kind = Scalar::Composite;
        return a.raw_json().get(s.text);
    }
    }
    return simdjson::INCORRECT_TYPE;
}

// The members a voucher is read from, by the same names Voucher's decoder reads.
enum Field : int {
    FId, FVoucherNo, FVoucherDate, FDate, FTypeName, FVoucherType, FType, FTypeId, FStatus, FCustomer,
    FLedgerName, FBranch, FCurrencyCode, FCurrency, FRate, FTotal, FNarration, FMethod, FRefNo,
    FReferenceNo, FInvoiceTemplate, FDueDate, FSalesperson, FShipping, FAdjustment, FTax, FParty,
    kFields
};

int fieldOf(std::string_view k)
{
#define KESTROVA_KEY_IS(literal) (std::memcmp(k.data(), literal, sizeof(literal) - 1) == 0)
    switch (k.size()) {
    case 2: return KESTROVA_KEY_IS("id") ? FId : -1;
    case 4:
        if (KESTROVA_KEY_IS("type")) return FType;
        if (KESTROVA_KEY_IS("date")) return FDate;
        return -1;
    case 6:
        if (KESTROVA_KEY_IS("status")) return FStatus;
        if (KESTROVA_KEY_IS("method")) return FMethod;
        if (KESTROVA_KEY_IS("ref_no")) return FRefNo;
        return -1;
    case 8:
        if (KESTROVA_KEY_IS("currency")) return FCurrency;
        if (KESTROVA_KEY_IS("due_date")) return FDueDate;
        return -1;
    case 9:
        if (KESTROVA_KEY_IS("branch_id")) return FBranch;
        if (KESTROVA_KEY_IS("narration")) return FNarration;
        return -1;
    case 10:
        if (KESTROVA_KEY_IS("voucher_no")) return FVoucherNo;
        if (KESTROVA_KEY_IS("adjustment")) return FAdjustment;
        if (KESTROVA_KEY_IS("tax_amount")) return FTax;
        return -1;
    case 11:
        if (KESTROVA_KEY_IS("ledger_name")) return FLedgerName;
        if (KESTROVA_KEY_IS("salesperson")) return FSalesperson;
        return -1;
    case 12:
        if (KESTROVA_KEY_IS("voucher_type")) return FVoucherType;
        if (KESTROVA_KEY_IS("total_amount")) return FTotal;
        if (KESTROVA_KEY_IS("voucher_date")) return FVoucherDate;
        if (KESTROVA_KEY_IS("reference_no")) return FReferenceNo;
        return -1;
    case 13:
        if (KESTROVA_KEY_IS("customer_name")) return FCustomer;
        if (KESTROVA_KEY_IS("currency_code")) return FCurrencyCode;
        if (KESTROVA_KEY_IS("exchange_rate")) return FRate;
        return -1;
    case 15:
        if (KESTROVA_KEY_IS("voucher_type_id")) return FTypeId;
        if (KESTROVA_KEY_IS("party_ledger_id")) return FParty;
        return -1;
    case 16:
        if (KESTROVA_KEY_IS("invoice_template")) return FInvoiceTemplate;
        if (KESTROVA_KEY_IS("shipping_charges")) return FShipping;
        return -1;
    case 17: return KESTROVA_KEY_IS("voucher_type_name") ? FTypeName : -1;
    default: return -1;
    }
#undef KESTROVA_KEY_IS
}

// ASCII letters compared without regard to case; `lowerNeedle` is in lower case.
bool containsNoCase(std::string_view text, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > text.size())
        return false;
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        for (; k < lowerNeedle.size(); ++k) {
            char c = text[i + k];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != lowerNeedle[k])
                break;
        }
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

// A number as the text pool compares it.
TextPool::Number numberKey(const Scalar& s)
{
    TextPool::Number number{int(s.kind), 0};
    switch (s.kind) {
    case Scalar::Unsigned: number.bits = s.u; break;
    case Scalar::Signed: number.bits = std::uint64_t(s.i); break;
    case Scalar::Real: std::memcpy(&number.bits, &s.d, sizeof s.d); break;
    default: break;
    }
    return number;
}

// A value's text form as the client writes it (JsonUtil::textForm).
std::string dumped(const Scalar& s)
{
    switch (s.kind) {
    case Scalar::Unsigned: return Json(s.u).dump();
    case Scalar::Signed: return Json(s.i).dump();
    case Scalar::Real: return Json(s.d).dump();
    case Scalar::Bool: return s.boolean ? "true" : "false";
    case Scalar::Composite: return s.json().dump();
    default: return "null";
    }
}

QString textOf(const Scalar& s, TextPool* pool, int slot)
{
    if (s.kind == Scalar::Text)
        return pool ? pool->of(s.text, slot) : QString::fromUtf8(s.text.data(), qsizetype(s.text.size()));
    if (pool && s.isNumber())
        if (const QString* same = pool->sameNumber(numberKey(s), slot))
            return *same;
    const std::string text = dumped(s);
    if (!pool)
        return QString::fromStdString(text);
    QString out = pool->of(text, slot);
    if (s.isNumber())
        pool->rememberNumber(numberKey(s), slot);
    return out;
}

double numberOf(const Scalar& s)
{
    if (s.isNumber())
        return s.asDouble();
    if (s.kind == Scalar::Text)
        return NumberUtil::parseOr(QString::fromUtf8(s.text.data(), qsizetype(s.text.size())), 0.0);
    return 0.0;
}

std::optional<qint64> integerOf(const Scalar& s)
{
    if (s.kind == Scalar::Unsigned)
        return qint64(s.u);
    if (s.kind == Scalar::Signed)
        return s.i;
    if (s.kind == Scalar::Text) {
        bool ok = false;
        const qint64 n = QString::fromUtf8(s.text.data(), qsizetype(s.text.size())).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// The text without a copy when it is a JSON text; other values in their text form.
std::string_view rawText(const Scalar* s, std::string& scratch)
{
    if (!s)
        return {};
    if (s->kind == Scalar::Text)
        return s->text;
    scratch = dumped(*s);
    return scratch;
}

// A record from the members read (`m[f]` Absent for a missing one; Null only kept for "id").
void decodeInto(Voucher& v, const Scalar* m, TextPool& pool)
{
    const auto present = [&](int f) -> const Scalar* {
        return m[f].kind == Scalar::Absent || m[f].kind == Scalar::Null ? nullptr : &m[f];
    };
    const auto text = [&](int f, QString& into, Voucher::Flag flag) {
        if (const Scalar* s = present(f)) {
            into = textOf(*s, &pool, std::countr_zero(quint32(flag)));
            v.flags |= flag;
        }
    };
    if (m[FId].kind != Scalar::Absent) {
        v.flags |= Voucher::HasIdKey;
        v.id = m[FId].json();
    }
    if (const Scalar* no = present(FVoucherNo)) {
        v.voucherNo = textOf(*no, nullptr, 0);
        v.flags |= Voucher::HasVoucherNo | (no->kind == Scalar::Text ? Voucher::VoucherNoIsText : 0u);
    }
    text(FVoucherDate, v.voucherDate, Voucher::HasVoucherDate);
    text(FDate, v.date, Voucher::HasDate);
    text(FTypeName, v.typeName, Voucher::HasTypeName);
    text(FStatus, v.status, Voucher::HasStatus);
    text(FCustomer, v.customerName, Voucher::HasCustomerName);
    text(FLedgerName, v.ledgerName, Voucher::HasLedgerName);
    if (const Scalar* branch = present(FBranch)) {
        text(FBranch, v.branchId, Voucher::HasBranchId);
        if (branch->kind == Scalar::Text)
            v.flags |= Voucher::BranchIdIsText;
    }
    text(FCurrencyCode, v.currencyCode, Voucher::HasCurrencyCode);
    text(FCurrency, v.currency, Voucher::HasCurrency);
    text(FNarration, v.narration, Voucher::HasNarration);
    if (const Scalar* method = present(FMethod))
        v.method = textOf(*method, &pool, TextPool::kSlots - 1);
    text(FRefNo, v.refNo, Voucher::HasRefNo);
    text(FReferenceNo, v.referenceNo, Voucher::HasReferenceNo);
    text(FInvoiceTemplate, v.invoiceTemplate, Voucher::HasInvoiceTemplate);
    text(FDueDate, v.dueDate, Voucher::HasDueDate);
    text(FSalesperson, v.salesperson, Voucher::HasSalesperson);
    if (const Scalar* shipping = present(FShipping)) {
        text(FShipping, v.shippingText, Voucher::HasShipping);
        v.shipping = Money::fromAmount(numberOf(*shipping));
    }
    if (const Scalar* adjustment = present(FAdjustment)) {
        text(FAdjustment, v.adjustmentText, Voucher::HasAdjustment);
        v.adjustment = Money::fromAmount(numberOf(*adjustment));
    }
    if (const Scalar* total = present(FTotal)) {
        const double amount = numberOf(*total);
        v.total = Money::fromAmount(std::isfinite(amount) ? amount : 0.0);
    }
    if (const Scalar* tax = present(FTax); tax && tax->isNumber()) {
        v.taxAmount = Money::fromAmount(tax->asDouble());
        v.flags |= Voucher::HasTaxAmount;
    }
    if (const Scalar* typeId = present(FTypeId))
        if (const auto id = integerOf(*typeId)) {
            v.typeId = *id;
            v.flags |= Voucher::HasTypeId;
        }
    if (const Scalar* party = present(FParty))
        if (const auto id = integerOf(*party)) {
            v.partyLedgerId = *id;
            v.flags |= Voucher::HasPartyLedgerId;
        }
    if (const Scalar* rate = present(FRate)) {
        if (rate->isNumber()) {
            const double r = rate->asDouble();
            if (std::isfinite(r))
                v.exchangeRate = r;
        } else if (rate->kind == Scalar::Text) {
            v.exchangeRate = NumberUtil::parseOr(QString::fromUtf8(rate->text.data(), qsizetype(rate->text.size())), 1.0);
        }
    }

    const Scalar* typeName = present(FTypeName);
    const Scalar* voucherType = present(FVoucherType);
    const Scalar* type = present(FType);
    const Scalar* kind = voucherType ? voucherType : type ? type : typeName;
    if (kind == typeName)
        v.kind = v.typeName;
    else
        v.kind = textOf(*kind, &pool, TextPool::kSlots - 2);

    std::string scratch;
    const auto typeFlags = [&]() -> quint32 {
        quint32 flags = 0;
        const QString lowerType = v.typeName.toLower();
        if (lowerType.contains(QLatin1String("sales")))
            flags |= Voucher::Sale;
        if (lowerType.contains(QLatin1String("journal")))
            flags |= Voucher::Journal;
        const std::string_view agingType = rawText(typeName, scratch);
        if (!containsNoCase(agingType, "return")) {
            if (containsNoCase(agingType, "sales"))
                flags |= Voucher::SalesForAging;
            if (containsNoCase(agingType, "purchase"))
                flags |= Voucher::PurchaseForAging;
        }
        return flags;
    };
    v.flags |= typeName ? pool.flagsOf(v.typeName, 0, typeFlags) : typeFlags();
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
    const quint32 kindSays = kind ? pool.flagsOf(v.kind, 1, kindFlags) : kindFlags();
    bool sale = kindSays & NamesSale;
    if (!sale) {
        const Scalar* typeId = present(FTypeId);
        sale = typeId && typeId->isNumber() && typeId->asDouble() == 5.0;
    }
    if (sale && !(kindSays & NamesReturn))
        v.flags |= Voucher::SaleForCustomer;
    if (const Scalar* status = present(FStatus); status && status->kind == Scalar::Text && status->text == "Paid")
        v.flags |= Voucher::StatusPaid;
}

// A key's text: the bytes between its quotes when it has no escapes, else unescaped.
simdjson::error_code keyOf(od::field& field, std::string_view& key)
{
    const char* const begin = field.key().raw();
    const char* p = begin;
    while (*p != '"' && *p != '\\')
        ++p;
    if (*p == '"') {
        key = std::string_view(begin, std::size_t(p - begin));
        return simdjson::SUCCESS;
    }
    return field.unescaped_key().get(key);
}

// The voucher list of a reply read with On-Demand: the records when the reply is an object
// whose last "success" is true and whose last "data" is a list, else none.
class SimdjsonVoucherReader {
public:
    std::optional<RecordList<Voucher>> read(const simdjson::padded_string_view text)
    {
        od::document doc;
        if (m_parser.iterate(text).get(doc))
            return std::nullopt;
        od::object reply;
        if (doc.get_object().get(reply))
            return std::nullopt;
        TextPool pool;
        RecordList<Voucher> list;
        bool success = false;
        bool dataIsList = false;
        for (auto member : reply) {
            od::field field;
            if (std::move(member).get(field))
                return std::nullopt;
            std::string_view key;
            if (keyOf(field, key))
                return std::nullopt;
            od::value value = field.value();
            if (key == "success") {
                Scalar s;
                if (readScalar(value, s))
                    return std::nullopt;
                success = s.kind == Scalar::Bool && s.boolean;
            } else if (key == "data") {
                od::json_type type;
                if (value.type().get(type))
                    return std::nullopt;
                dataIsList = type == od::json_type::array;
                if (dataIsList) {
                    list.clear();
                    list.reserve(std::size_t(text.size() / 512));
                    if (!readList(value, list, pool))
                        return std::nullopt;
                }
            }
        }
        // Nothing but blanks after the reply.
        const char* at = nullptr;
        if (doc.current_location().get(at) != simdjson::OUT_OF_BOUNDS)
            return std::nullopt;
        if (!success || !dataIsList)
            return std::nullopt;
        if (list.capacity() > list.size())
            list.shrink_to_fit();
        return list;
    }

private:
    bool readList(od::value& value, RecordList<Voucher>& list, TextPool& pool)
    {
        od::array rows;
        if (value.get_array().get(rows))
            return false;
        Scalar members[kFields];
        for (auto row : rows) {
            od::value element;
            if (row.get(element))
                return false;
            od::json_type type;
            if (element.type().get(type))
                return false;
            for (Scalar& s : members)
                s.kind = Scalar::Absent;
            if (type == od::json_type::object) {
                od::object object;
                if (element.get_object().get(object))
                    return false;
                for (auto member : object) {
                    od::field field;
                    if (std::move(member).get(field))
                        return false;
                    std::string_view key;
                    if (keyOf(field, key))
                        return false;
                    const int f = fieldOf(key);
                    if (f < 0)
                        continue; // skipped by the next step of the iteration
                    // A key given twice: the value given last.
                    members[f] = Scalar();
                    if (readScalar(field.value(), members[f]))
                        return false;
                }
            } else {
                // Read (and so checked) as the client's reader would, the record then empty.
                Scalar ignored;
                if (readScalar(element, ignored))
                    return false;
            }
            decodeInto(list.emplace_back(), members, pool);
        }
        return true;
    }

    od::parser m_parser;
};

// The fields two records differ in, by name ("" when equal).
std::string differences(const Voucher& a, const Voucher& b)
{
    std::string out;
    const auto note = [&](bool same, const char* name) {
        if (!same) {
            if (!out.empty())
                out += ',';
            out += name;
        }
    };
    const auto bits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    note(a.flags == b.flags, "flags");
    note(a.total == b.total, "total");
    note(bits(a.exchangeRate, b.exchangeRate), "exchangeRate");
    note(a.customerName == b.customerName, "customerName");
    note(a.ledgerName == b.ledgerName, "ledgerName");
    note(a.currencyCode == b.currencyCode, "currencyCode");
    note(a.currency == b.currency, "currency");
    note(a.id.type() == b.id.type() && a.id == b.id && a.id.dump() == b.id.dump(), "id");
    note(a.voucherNo == b.voucherNo, "voucherNo");
    note(a.voucherDate == b.voucherDate, "voucherDate");
    note(a.date == b.date, "date");
    note(a.typeName == b.typeName, "typeName");
    note(a.kind == b.kind, "kind");
    note(a.status == b.status, "status");
    note(a.branchId == b.branchId, "branchId");
    note(a.narration == b.narration, "narration");
    note(a.method == b.method, "method");
    note(a.refNo == b.refNo, "refNo");
    note(a.referenceNo == b.referenceNo, "referenceNo");
    note(a.invoiceTemplate == b.invoiceTemplate, "invoiceTemplate");
    note(a.dueDate == b.dueDate, "dueDate");
    note(a.salesperson == b.salesperson, "salesperson");
    note(a.shippingText == b.shippingText, "shippingText");
    note(a.adjustmentText == b.adjustmentText, "adjustmentText");
    note(a.shipping == b.shipping, "shipping");
    note(a.adjustment == b.adjustment, "adjustment");
    note(a.taxAmount == b.taxAmount, "taxAmount");
    note(a.typeId == b.typeId, "typeId");
    note(a.partyLedgerId == b.partyLedgerId, "partyLedgerId");
    return out;
}

constexpr int kComparedFields = 29;

struct Comparison {
    bool sameOutcome = true; // both gave a list, or neither did
    std::size_t records = 0;
    std::size_t mismatchedRecords = 0;
    std::size_t mismatchedFields = 0;
};

// readReply's records against the On-Demand reader's for one text; the first few differences printed.
Comparison compare(const char* name, const QByteArray& text, SimdjsonVoucherReader& reader)
{
    Comparison c;
    const Voucher::ReplyReading direct = Voucher::readReply(text);
    const simdjson::padded_string padded(text.constData(), std::size_t(text.size()));
    const std::optional<RecordList<Voucher>> simd = reader.read(padded);
    c.sameOutcome = direct.list.has_value() == simd.has_value();
    if (!c.sameOutcome || !simd) {
        std::fprintf(stderr, "  %-22s readReply: %s, On-Demand: %s%s\n", name, direct.list ? "a list" : "no list",
                     simd ? "a list" : "no list", c.sameOutcome ? "" : "  <- DIFFERENT");
        return c;
    }
    c.records = direct.list->size();
    if (simd->size() != c.records) {
        std::fprintf(stderr, "  %-22s %zu records against %zu  <- DIFFERENT\n", name, c.records, simd->size());
        c.mismatchedRecords = std::max(c.records, simd->size());
        return c;
    }
    int printed = 0;
    for (std::size_t k = 0; k < c.records; ++k) {
        const std::string diff = differences((*direct.list)[k], (*simd)[k]);
        if (diff.empty())
            continue;
        ++c.mismatchedRecords;
        c.mismatchedFields += std::size_t(std::count(diff.begin(), diff.end(), ',') + 1);
        if (printed++ < 5)
            std::fprintf(stderr, "  %-22s record %zu differs in %s\n", name, k, diff.c_str());
    }
    std::fprintf(stderr, "  %-22s %zu records, %zu differ (%zu of %zu fields)\n", name, c.records, c.mismatchedRecords,
                 c.mismatchedFields, c.records * kComparedFields);
    return c;
}

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A reply whose one voucher has a member of `depth` lists inside one another (the reply itself
// nests three deep around it).
QByteArray nested(int depth)
{
    return bytes(R"({"success":true,"data":[{"id":1,"notes":)" + std::string(std::size_t(depth), '[')
                 + std::string(std::size_t(depth), ']') + "}]}");
}

// Small replies that try the reading rules, with what the client's reader makes of each.
const std::vector<std::pair<const char*, QByteArray>>& ruleReplies()
{
    static const std::vector<std::pair<const char*, QByteArray>> replies = {
        {"numbers as text", R"({"success":true,"data":[{"id":12,"voucher_no":12.0,"branch_id":7,"shipping_charges":1.5,)"
                            R"("adjustment":-0.125,"total_amount":"1,234.5","exchange_rate":"3.6725","tax_amount":5,)"
                            R"("voucher_type_id":"5 ","party_ledger_id":18446744073709551615,"status":1e2},)"
                            R"({"id":-0,"voucher_no":123456789012345678901234,"total_amount":2.675,"voucher_type_id":5.0,)"
                            R"("exchange_rate":true,"shipping_charges":"12.50","adjustment":1E-7}]})"},
        {"escapes and unicode", R"({"success":true,"data":[{"id":"A\u00e9\"1","voucher_type_name":"Sales \u0052eturn",)"
                                R"("customer_name":"Caf\u00e9 \ud83d\ude00","currency_code":"aed","vo\u0075cher_no":"X/1",)"
                                R"("narration":"line\nbreak","status":"Paid"}]})"},
        {"keys given twice", R"({"success":true,"data":[{"id":1,"id":2,"status":"Paid","status":null,)"
                             R"("voucher_type":"POS","voucher_type":null,"type":"Journal Sale","total_amount":1,"total_amount":2}],)"
                             R"("data":[{"id":3,"voucher_no":"N-3"}]})"},
        {"nulls and composites", R"({"success":true,"data":[{"id":null,"voucher_no":null,"voucher_type_name":["Sales",1],)"
                                 R"("branch_id":{"b":1,"a":{"c":[]}},"ref_no":false,"method":{"x":1,"x":2}},)"
                                 R"(null,7,"text",[],{}]})"},
        {"type rules", R"({"success":true,"data":[{"voucher_type_name":"SALES INVOICE","voucher_type_id":5},)"
                       R"({"voucher_type_name":"Purchase","type":"Credit Note","voucher_type_id":"5"},)"
                       R"({"voucher_type_name":"Purchase Return","voucher_type_id":5},{"voucher_type_name":"\u00c9journal"}]})"},
        {"not a success", R"({"success":"true","data":[{"id":1}]})"},
        {"data not a list", R"({"success":true,"data":[{"id":1}],"data":{}})"},
        {"trailing text", R"({"success":true,"data":[{"id":1}]} x)"},
        // What each reader accepts of a reply that is no valid JSON text, or an odd one.
        {"invalid UTF-8, read", bytes("{\"success\":true,\"data\":[{\"id\":1,\"narration\":\"\xC3\x28\"}]}")},
        {"invalid UTF-8, skipped", bytes("{\"success\":true,\"data\":[{\"id\":1,\"notes\":\"\xFF\"}]}")},
        {"overlong UTF-8", bytes("{\"success\":true,\"data\":[{\"id\":1,\"notes\":\"\xC0\xAF\"}]}")},
        {"UTF-8 surrogate", bytes("{\"success\":true,\"data\":[{\"id\":1,\"notes\":\"\xED\xA0\x80\"}]}")},
        {"lone \\ud800, read", R"({"success":true,"data":[{"id":1,"narration":"a\ud800b"}]})"},
        {"lone \\ud800, skipped", R"({"success":true,"data":[{"id":1,"notes":"a\ud800b"}]})"},
        {"control char, skipped", bytes("{\"success\":true,\"data\":[{\"id\":1,\"notes\":\"a\x01" "b\"}]}")},
        {"bad literal, skipped", R"({"success":true,"data":[{"id":1,"notes":nul}]})"},
        {"bad number, skipped", R"({"success":true,"data":[{"id":1,"notes":01}]})"},
        {"bad number, read", R"({"success":true,"data":[{"id":1,"total_amount":1.}]})"},
        {"real overflow, read", R"({"success":true,"data":[{"id":1,"total_amount":1e400}]})"},
        {"missing comma, skipped", R"({"success":true,"data":[{"id":1,"notes":[1 2]}]})"},
        {"nested 64 deep", nested(61)},
        {"nested 65 deep", nested(62)},
        {"nested 1100 deep", nested(1097)},
        {"byte-order mark", bytes("\xEF\xBB\xBF{\"success\":true,\"data\":[{\"id\":1}]}")},
        {"NUL after the reply", bytes(std::string("{\"success\":true,\"data\":[{\"id\":1}]}\0x", 36))},
        {"success given twice", R"({"success":true,"data":[{"id":1}],"success":false})"},
    };
    return replies;
}

void BM_VoucherReplySimdjson(benchmark::State& state)
{
    const QByteArray& text = replyText();
    if (text.isEmpty())
        return state.SkipWithError("no reply");
    // input 0: the text already in a padded buffer, the parser kept from the last decoding (with
    // its buffers: 4 bytes of structural index and 5/3 of a byte of string room a byte of text,
    // resident as far as used); 1: the copy into a padded buffer timed too; 2: that copy and a
    // new parser for every decoding.
    const int input = int(state.range(0));
    const bool cold = state.range(1) == 1;
    state.SetLabel(input == 0 ? "padded text, parser kept" : input == 1 ? "copy timed, parser kept" : "copy timed, new parser");
    static SimdjsonVoucherReader reader;
    static const Comparison checked = [&] {
        std::fprintf(stderr, "On-Demand records against readReply's (%s):\n",
                     simdjson::get_active_implementation()->name().c_str());
        for (const auto& [name, reply] : ruleReplies())
            compare(name, reply, reader);
        return compare("vouchers/list", text, reader);
    }();
    state.counters["mismatched_records"] = double(checked.mismatchedRecords);
    state.counters["mismatched_fields"] = double(checked.mismatchedFields);
    if (!checked.sameOutcome || checked.records == 0)
        return state.SkipWithError("the On-Demand reader does not read the reply as readReply does");
    // On-Demand sets no bound on nesting: what a pass of the client's own depth check over the
    // text would add to match the client's refusal of deep replies.
    double depthScanMs = 0;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(JsonUtil::nestedDeeperThan(text));
        const double ms = secondsSince(t0) * 1e3;
        depthScanMs = k == 0 ? ms : std::min(depthScanMs, ms);
    }
    state.counters["depth_scan_ms"] = depthScanMs;
    const simdjson::padded_string ready(text.constData(), std::size_t(text.size()));
    if (!cold) {
        // The heap as the last decoding left it.
        const simdjson::padded_string copied(text.constData(), std::size_t(text.size()));
        SimdjsonVoucherReader fresh;
        benchmark::DoNotOptimize((input == 2 ? fresh : reader).read(input > 0 ? copied : ready));
    }
    std::size_t records = 0;
    for (auto _ : state) {
        startDecoding(cold);
        const auto t0 = Clock::now();
        std::optional<simdjson::padded_string> copied;
        if (input > 0)
            copied.emplace(text.constData(), std::size_t(text.size()));
        std::optional<SimdjsonVoucherReader> fresh;
        if (input == 2)
            fresh.emplace();
        std::optional<RecordList<Voucher>> list = (fresh ? *fresh : reader).read(copied ? *copied : ready);
        state.SetIterationTime(secondsSince(t0));
        if (!list)
            return state.SkipWithError("not read");
        records = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["vouchers"] = double(records);
}
BENCHMARK(BM_VoucherReplySimdjson)->ArgNames({"input", "cold"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime()->ComputeStatistics("min", fastest);

#endif // KESTROVA_HAVE_SIMDJSON

} // namespace

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Large blocks (the records' vector, the padded copy) come from the heap too, and the heap is
    // never trimmed but by startDecoding: with cold:0 a decoding reuses the pages the last one
    // freed whatever their size, so the times are those of the work; with cold:1 every page is
    // fresh, as a block mapped on its own would be.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
    return LargeWorkspace::runBenchmarks(argc, argv);
}
