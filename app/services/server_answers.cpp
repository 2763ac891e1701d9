/*
 * Gives the server's English answers in Arabic when the interface is Arabic, and leaves them as
 * sent otherwise. Three tables feed one lookup that is built on first use. The first holds whole
 * answers matched exactly. The second holds answers with %1 to %3 placeholders, each matched by an
 * anchored expression made from the placeholders' part letters. The third holds the server's own
 * terms that some parts contain. arabicOf tries the exact table, then the plural sign-in wait,
 * then the patterns in table order, refilling a matched pattern's translation with its parts as
 * each letter asks. Text that matches nothing comes back unchanged.
 */
#include "services/server_answers.h"

#include "locale/app_locale.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

// The server's answers that carry nothing of the request, word for word.
const char* const kFixedServerAnswers[] = {
    // signing in, registering, recovering a password and setting a workspace up
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid email or password."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "E-mail and password are required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A valid e-mail is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Full name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The company name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The verification code is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid or expired verification code."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This verification code was issued for another e-mail."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This e-mail is already registered."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The server is busy checking passwords. Please try again in a moment."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Internal server error."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "If this e-mail belongs to a workspace user, the server's operator can issue a new "
                                       "password for it. Please contact your administrator."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The user id is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The workspace passcode is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Invalid or expired workspace passcode."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This workspace passcode was not issued for this account. Ask the server's "
                                       "operator for a passcode for your e-mail."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This workspace is already set up."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Unknown jurisdiction: choose UAE, India, Oman or US."),
    // the workspace key of a request
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A workspace key (dataid) is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Unknown workspace key."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The workspace key (dataid) must be text."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The workspace keys of the address and the body differ."),
    // the request itself
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This server answers only requests addressed to localhost or 127.0.0.1."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Not found."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Send the request body as JSON with \"Content-Type: application/json\"."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request body must be a JSON object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request body is not valid JSON."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request line is missing."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request line is malformed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request method is malformed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Only HTTP/1.0 and HTTP/1.1 are served."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request target must be a path."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A request header is malformed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The Content-Length header is malformed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A request cannot have both Content-Length and Transfer-Encoding."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Only the chunked transfer encoding is served."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The chunked body is malformed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request has too many trailer lines."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Too many connections; try again shortly."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The request body did not arrive in time."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The server is busy; try again shortly."),
    // vouchers: invoices, journals, receipts and payments
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The document must be a JSON object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This endpoint takes sales invoices (voucher type 5)."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This endpoint takes journals (2), receipts (7) and payments (8)."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The voucher number is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The voucher id is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The voucher date is required (YYYY-MM-DD)."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The voucher date must be a date written YYYY-MM-DD."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The due date must be a date written YYYY-MM-DD."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "In the base currency the lines add up to more than the largest amount a "
                                       "voucher can hold."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The lines add up to more than the largest amount a voucher can hold."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The voucher total must be above zero."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"branch_id\" is blank: name the branch that makes the sale."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"currency_code\" is not a currency of this workspace; register it under "
                                       "Currencies & Rates first."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"details\" must be a non-empty list of journal lines."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each journal line must be an object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each journal line needs an integer \"ledger_id\"."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"items\" must be a list of stock lines."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"items\" must be a list of lines."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each stock line must be an object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each stock line needs an integer \"item_id\"."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each line must be an object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each line needs an integer \"item_id\"."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A stock line's \"imei_serials\" must be a list of texts."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each of a stock line's \"imei_serials\" must be a non-empty text."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A counter sale needs its counter's name."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"status\" must be a short non-empty text."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Only invoices carry a status."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Only invoices can be edited here."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The currency of a posted invoice cannot be changed."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The total of this invoice cannot be changed by a quick edit."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "This total would leave a negative amount on the invoice's lines."),
    // shifts and their closings
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"denom_breakdown\" must be an object of counts."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The counted cash is more than the largest amount a closing can hold."),
    // currencies and worklogs
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The currency id must be a whole number."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Code, name and symbol must be texts."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The currency code must be 1 to 10 letters."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The currency name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "is_base must be 0 or 1."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The exchange rate must be a number above 0."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The new base currency has no usable exchange rate to re-express the others by."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The base currency stays the base until another currency is made the base."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The date must be a day written YYYY-MM-DD."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The duration must be a whole number of minutes."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The duration must be between 1 and 1000000 minutes."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The billing status must be \"Unbilled\" or \"Invoiced\"."),
    // items and their classification
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Duplicate entry."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"type\" must be department, category or subcategory."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"is_edit\" must be true or false."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Editing an item needs its id."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The item name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The item code is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"alternate_units\" must be a list."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Too many alternate units."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each alternate unit must be an object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each alternate unit needs a unit name."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A unit's conversion factor must be above 0."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The item does not exist in this workspace."),
    // contacts, branches and stock transfers
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "\"type\" must be Customer or Supplier."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The contact name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The branch name is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The currency must be a code in capital letters."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The branch code is required."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The last active branch cannot be deactivated."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Choose the source and the destination branch."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The source and destination branches must differ."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "The transfer date must be a date written YYYY-MM-DD."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "A transfer needs at least one item line."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Too many item lines."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each item line must be an object."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each line's quantity must be above 0."),
    QT_TRANSLATE_NOOP("ServerAnswerTexts", "Each line's quantity must be at most 1000000000000."),
};

// The server's answers that name parts of the request. `parts` has one letter for each of %1,
// %2, ... in the English, in that order, saying what the server puts there and how the Arabic
// shows it:
//   n  a number as the server writes it ("12", "-3.50", "1e+15")            left to right
//   c  a code: a voucher number, an item code or barcode, a branch or
//      currency code, a denomination, a method                              left to right
//   t  a name: a counter's, an item's, a branch's                           set apart as written
//   m  a member of the request as the server quotes it ("\"qty\"")          left to right
//   l  what a check names: a quoted member or one of the labels below       left to right / worded
//   v  a kind of voucher ("Sales Invoice")                                  worded
//   k  a level of the item classification ("category")                      worded
//   p  an address path                                                      left to right
//   s  a size ("64 KB")                                                     left to right
//   r  another of the server's answers, that must read Arabic itself        worded, set apart
struct AnswerPattern {
    // There is one letter per placeholder, and the count must equal the placeholders in text,
    // which compile asserts. compile picks a letter by the placeholder's number, while arabicOf
    // pairs letters with capture groups by position. Placeholders must therefore appear in numeric
    // order in the English, as every entry has them. For example, "nn" goes with "Debits (%1) and
    // credits (%2) do not balance.".
    const char* parts;
    // This is what gets matched, so it must equal the server's words exactly. It is also the
    // source text looked up under the "ServerAnswerPatterns" context.
    const char* text;
};
// Entries are tried in this order and the first match wins, so a text that two entries could both
// match takes the earlier one's wording. Every entry has one to three part letters, which is the
// most that arabicOf's final fill handles.
const AnswerPattern kPatternedServerAnswers[] = {
    // the request itself
    {"p", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Unknown endpoint %1.")},
    {"p", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Use GET for %1.")},
    {"p", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Use POST for %1.")},
    {"p", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Use GET or POST for %1.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The request has more than %1 header lines.")},
    {"s", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The request headers are larger than %1.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The method %1 is not served.")},
    {"s", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The request body is larger than %1.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "An object in the request body has too many members (more than %1).")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The request body is nested too deeply (more than %1 levels).")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A text in the request body is too long (more than %1 bytes).")},
    // a member or a labelled value of the request
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 is required.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be text.")},
    {"ln", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 is too long (at most %2 characters).")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 is not valid UTF-8 text.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must not contain a NUL character.")},
    {"lc", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must not contain the text direction control %2 (embedding, "
                                                     "override and isolate controls are not allowed in names).")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a number.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be an integer.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be an integer or null.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a whole number.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be an item id.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be 1 or 0.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must not be negative.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 is out of range.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a finite amount in whole cents of at most "
                                                    "1,000,000,000,000.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a finite rate greater than zero and at most "
                                                    "1,000,000,000.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a finite number of reasonable size.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be above 0 and at most 1,000,000,000,000.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be from 0 to 1,000,000,000,000.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be a percentage from 0 to 100.")},
    {"l", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "%1 must be \"In\" or \"Out\".")},
    // vouchers and their lines
    {"nr", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Stock line %1: %2")},
    {"r", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A journal line's %1")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A journal line has a debit or a credit, not both (ledger %1).")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Ledger %1 does not exist in this workspace.")},
    {"nn", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Debits (%1) and credits (%2) do not balance.")},
    {"nn", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "\"total_amount\" (%1) does not agree with the lines, which add "
                                                     "up to %2.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Item %1 does not exist in this workspace.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A serial number in \"imei_serials\" is longer than %1 characters.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Voucher %1 was not found in this workspace.")},
    {"nv", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Voucher %1 is not a %2.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "\"branch_id\": The branch %1 is not a branch of this workspace.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "\"branch_id\": The branch %1 is deactivated.")},
    {"cv", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Voucher number %1 is already used by another %2 of this "
                                                     "workspace.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Voucher number %1 is already used by another invoice of this "
                                                    "workspace.")},
    {"t", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "No shift is open at counter \"%1\". Open a shift on Counter "
                                                    "Shift Closing before selling.")},
    // shifts and their closings
    {"t", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A shift is already open at counter \"%1\". Close it before "
                                                    "opening another.")},
    {"cc", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "\"denom_breakdown\" holds an unknown denomination \"%1\" for %2.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The count of denomination %1 must be a whole number of at least 0.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Shift %1 was not found in this workspace.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Shift %1 is already closed.")},
    {"ntt", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Shift %1 is open at counter \"%2\", not at \"%3\". A counter "
                                                      "closes only its own shift.")},
    {"t", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "There is no open shift at counter \"%1\" to close.")},
    // currencies
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "No currency has the id %1.")},
    {"cc", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Against %1 the rate of %2 would be out of range.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The currency code %1 is already registered.")},
    // items and their classification
    {"km", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A %1 needs an integer %2.")},
    {"k", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The %1 does not exist in this workspace.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The barcode %1 is used twice in this item.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The item code %1 is already used by another item.")},
    {"ct", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The item code %1 is already a barcode of %2.")},
    {"ct", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The barcode %1 is already the item code of %2.")},
    {"ct", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The barcode %1 is already used by %2.")},
    {"n", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Stock changed since you opened this item (now %1)")},
    // branches and stock transfers
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The branch %1 does not exist in this workspace.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The branch %1 is deactivated and cannot be edited.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "A branch's code cannot be changed (%1).")},
    {"ct", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Branch code \"%1\" is already used by \"%2\".")},
    {"ct", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Branch code \"%1\" is already used by the deactivated branch "
                                                     "\"%2\".")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "The branch %1 is not an active branch of this workspace.")},
    {"c", QT_TRANSLATE_NOOP("ServerAnswerPatterns", "Item %1 is a service: it holds no stock to transfer.")},
};

// The server's own words inside its answers: the kinds of voucher (v), the levels of the item
// classification (k) and the labels of the values it checks (l).
struct AnswerTerm {
    // Holds 'v', 'k' or 'l', the same letters as the pattern parts these words fill.
    char kind;
    // This English is the regular-expression alternative, the key in CompiledAnswers::terms, and
    // the source looked up under "ServerAnswerTerms".
    const char* text;
};
// The v and k expressions, and the l expression apart from a quoted member, admit only these
// words. So every term a pattern captures is found in CompiledAnswers::terms when arabicOf
// translates it. A term added here is matched with no other change.
const AnswerTerm kServerAnswerTerms[] = {
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "Sales Invoice")},
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "POS Sales")},
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "Journal Voucher")},
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "Receipt Voucher")},
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "Payment Voucher")},
    {'v', QT_TRANSLATE_NOOP("ServerAnswerTerms", "Voucher")},
    {'k', QT_TRANSLATE_NOOP("ServerAnswerTerms", "department")},
    {'k', QT_TRANSLATE_NOOP("ServerAnswerTerms", "category")},
    {'k', QT_TRANSLATE_NOOP("ServerAnswerTerms", "subcategory")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The name")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The currency name")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The currency symbol")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The cost price")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The selling price")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The tax rate")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The stock quantity")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The loaded stock quantity")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "A unit's conversion factor")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "A unit's buy price")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "A unit's sell price")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "The credit limit")},
    {'l', QT_TRANSLATE_NOOP("ServerAnswerTerms", "A line's rate")},
};

// A member of the request as the server quotes it.
const QLatin1String kQuotedMember(R"("[A-Za-z0-9_]+")");

// One patterned answer, made ready by compile.
struct CompiledAnswer {
    QString prefix; // the fixed words before the first part, for a cheap first look
    QString suffix; // and after the last
    // The whole English, anchored, with its fixed words escaped and each placeholder turned into a
    // capture group; groups are numbered by order of appearance.
    QRegularExpression expression;
    // The pattern's part letters, which arabicOf reads to choose how each capture is shown.
    QByteArray parts;
    // The table's own pointer, passed as source text to the translation lookup.
    const char* text;
};

// The three tables in the shape arabicOf searches, built once by compile and not changed
// afterwards.
struct CompiledAnswers {
    // Maps each English answer to the table's own pointer. The QString key gives an exact-match
    // lookup, and the pointer is what translate() takes as its source.
    QHash<QString, const char*> fixed;
    QHash<QString, const char*> terms; // English -> source text, for every kind
    // Kept in table order, which is the order arabicOf tries them.
    std::vector<CompiledAnswer> patterns;
};

// Builds the alternatives for one term kind, escaping each so characters such as the apostrophe
// are taken literally. For 'k' the result is department|category|subcategory.
QString alternation(char kind)
{
    QStringList words;
    for (const AnswerTerm& term : kServerAnswerTerms)
        if (term.kind == kind)
            words << QRegularExpression::escape(QLatin1String(term.text));
    return words.join(QLatin1Char('|'));
}

// Returns the capture expression for one part letter. Each expression needs at least one
// character, which is what lets arabicOf skip texts no longer than their fixed words.
QString expressionOf(char part)
{
    switch (part) {
    // Matches an optional sign, digits that may hold thousands commas, and an optional fraction
    // and exponent. It takes "12", "-3.50", "1,000" and "1e+15", but not ".5".
    case 'n': return QStringLiteral(R"([-+]?[0-9][0-9,]*(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?)");
    case 'm': return kQuotedMember;
    // Matches either a quoted member or one of the 'l' labels; arabicOf tells them apart by the
    // leading quote.
    case 'l': return kQuotedMember + QLatin1Char('|') + alternation('l');
    case 'v': return alternation('v');
    case 'k': return alternation('k');
    // Matches digits, a space and a unit, for example "64 KB" or "512 bytes".
    case 's': return QStringLiteral("[0-9]+ (?:MB|KB|bytes)");
    // Greedy, so an embedded answer takes all the remaining text up to the pattern's fixed ending;
    // every 'r' stands last in its pattern.
    case 'r': return QStringLiteral(".+");
    // Lazy, so the anchored rest of the pattern decides where a code, name or path stops. For
    // example, "The barcode 4 is already used by Tea." gives "4" and "Tea".
    default: return QStringLiteral(".+?"); // c, t, p
    }
}

// Walks each pattern's placeholders left to right, escaping the words between them and putting a
// capture group in each placeholder's place. For "Ledger %1 does not exist in this workspace." the
// prefix is "Ledger ", the suffix is " does not exist in this workspace." and the one group takes
// a number.
CompiledAnswers compile()
{
    CompiledAnswers out;
    for (const char* answer : kFixedServerAnswers)
        out.fixed.insert(QLatin1String(answer), answer);
    for (const AnswerTerm& term : kServerAnswerTerms)
        out.terms.insert(QLatin1String(term.text), term.text);
    // Only %1 to %9 are recognised, one digit each; the tables use %1 to %3.
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    for (const AnswerPattern& p : kPatternedServerAnswers) {
        const QString english = QLatin1String(p.text);
        QString expression;
        qsizetype at = 0;
        int index = 0;
        CompiledAnswer c;
        for (auto it = placeholder.globalMatch(english); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The fixed words since the previous placeholder; empty when two placeholders touch or
            // the text starts with one.
            const QString words = english.mid(at, m.capturedStart() - at);
            // The prefix stays empty for answers that begin with a placeholder, such as "%1 is
            // required.", so arabicOf's startsWith check passes every text for them.
            if (index == 0)
                c.prefix = words;
            // The letter is found by the placeholder's number, so %2 uses parts[1].
            expression += QRegularExpression::escape(words) + QLatin1Char('(')
                + expressionOf(p.parts[m.captured(1).toInt() - 1]) + QLatin1Char(')');
            at = m.capturedEnd();
            ++index;
        }
        // Debug builds stop here when a pattern's letters and placeholders differ in count.
        Q_ASSERT(index == int(qstrlen(p.parts)));
        c.suffix = english.mid(at);
        expression += QRegularExpression::escape(c.suffix);
        // Anchored so the whole answer must match; without it, a longer text that merely contained
        // the pattern would be taken for it.
        c.expression = QRegularExpression(QRegularExpression::anchoredPattern(expression));
        // Compiles the expression now, once, instead of on the first match.
        c.expression.optimize();
        c.parts = QByteArray(p.parts);
        c.text = p.text;
        out.patterns.push_back(std::move(c));
    }
    return out;
}

// A function-local static, so compile runs on the first call only, and C++ runs that first
// initialisation once even when several threads arrive together.
const CompiledAnswers& answers()
{
    static const CompiledAnswers compiled = compile();
    return compiled;
}

// The Arabic of a server's answer, or nothing when it is none the server gives.
std::optional<QString> arabicOf(const QString& text, int depth)
{
    const CompiledAnswers& all = answers();
    // Exact answers are tried first, as a single hash lookup.
    if (const auto it = all.fixed.constFind(text); it != all.fixed.cend())
        return QCoreApplication::translate("ServerAnswerTexts", it.value());
    // "Too many failed sign-ins. Please try again in 30 seconds." (or "1 second.")
    const QLatin1String waitOpens("Too many failed sign-ins. Please try again in ");
    // This answer is kept out of the tables because the count chooses the plural form, which %n in
    // the translation provides.
    if (text.startsWith(waitOpens)) {
        QString rest = text.mid(waitOpens.size());
        // A text ending in " seconds." never ends in " second.", so at most one unit applies.
        for (const QLatin1String unit : {QLatin1String(" seconds."), QLatin1String(" second.")})
            if (rest.endsWith(unit)) {
                rest.chop(unit.size());
                bool ok = false;
                const int seconds = rest.toInt(&ok);
                // The number must be all of the remaining text, not negative, and at most nine
                // characters so it fits an int. It must also begin with a digit, so a sign is
                // refused. An empty rest fails toInt, which stops the test before at(0) is read.
                // Any text that fails goes on to the patterns.
                if (ok && seconds >= 0 && rest.size() <= 9 && rest.at(0).isDigit())
                    return QCoreApplication::translate("ServerAnswerTexts",
                                                       "Too many failed sign-ins. Please try again in %n second(s).",
                                                       nullptr, seconds);
            }
    }
    // Patterns are tried in table order; the first whose expression matches and whose parts all
    // resolve is used.
    for (const CompiledAnswer& p : all.patterns) {
        // A cheap filter before the expression runs. Every part needs at least one character, so a
        // match needs a text that is longer than the prefix and suffix together and that starts
        // and ends with them. "Ledger 7 does not exist in this workspace." passes for its pattern,
        // while "Ledger does not exist in this workspace." is refused.
        if (text.size() <= p.prefix.size() + p.suffix.size() || !text.startsWith(p.prefix) || !text.endsWith(p.suffix))
            continue;
        const QRegularExpressionMatch m = p.expression.match(text);
        if (!m.hasMatch())
            continue;
        // The translated wording; its placeholders are filled below from the captures.
        QString shown = QCoreApplication::translate("ServerAnswerPatterns", p.text);
        QStringList args;
        // Cleared when an embedded answer cannot itself be translated. The pattern is then dropped
        // and the loop goes on to the next one.
        bool whole = true;
        for (int i = 0; i < p.parts.size() && whole; ++i) {
            // Capture i+1 goes with letter i, that is, by order of appearance in the English.
            const QString part = m.captured(i + 1);
            switch (p.parts.at(i)) {
            case 't':
                // Names go through AppLocale::isolated, which is the table's "set apart as
                // written".
                args << AppLocale::isolated(part);
                break;
            case 'v':
            case 'k':
                // Voucher kinds and classification levels are replaced by their translation,
                // looked up from the captured English.
                args << QCoreApplication::translate("ServerAnswerTerms", all.terms.value(part));
                break;
            case 'l':
                // A label that starts with a quote is a request member and stays left to right;
                // any other label is one of the 'l' terms and is translated.
                args << (part.startsWith(QLatin1Char('"'))
                             ? AppLocale::leftToRight(part)
                             : QCoreApplication::translate("ServerAnswerTerms", all.terms.value(part)));
                break;
            case 'r': {
                // Embedded answers are translated by this same function one level deeper. At depth
                // 3 the recursion stops and the whole pattern is refused, so at most three answers
                // nest inside the outermost one.
                const std::optional<QString> inner = depth < 3 ? arabicOf(part, depth + 1) : std::nullopt;
                whole = inner.has_value();
                if (whole)
                    args << AppLocale::isolated(*inner);
                break;
            }
            default: // n, c, m, p, s
                // Numbers, codes, members, paths and sizes are kept left to right.
                args << AppLocale::leftToRight(part);
            }
        }
        if (!whole)
            continue;
        // One pass over the placeholders, so that a part holding "%2" is never filled again.
        switch (args.size()) {
        // Each case matches a pattern's letter count, which is one to three in the table, so the
        // default case always has three arguments.
        case 1: return shown.arg(args[0]);
        case 2: return shown.arg(args[0], args[1]);
        default: return shown.arg(args[0], args[1], args[2]);
        }
    }
    // No table knows the text, and shown then returns the server's English.
    return std::nullopt;
}

} // namespace

// Outside Arabic the server's text is returned as it is. In Arabic, the result is a translation
// when arabicOf knows the answer and the same text otherwise. For example, "Unknown endpoint
// /api/x." matches the "p" pattern and comes back translated, with the path kept left to right.
QString ServerAnswers::shown(const QString& serverText)
{
    if (!AppLocale::isArabic())
        return serverText;
    return arabicOf(serverText, 0).value_or(serverText);
}
