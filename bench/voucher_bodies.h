/*
 * Builds the JSON bodies that the list benchmarks post as sales invoices. invoice derives each
 * voucher's number, date, amounts, branch and status from n alone, so the same n always gives the
 * same body. Its three journal lines from line balance: one debit of net plus VAT against credits
 * of net and of VAT.
 */
#pragma once
// Voucher bodies the list benchmarks seed: balanced sales invoices of one stock line each.
#include "json/json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace BenchVouchers {

// One journal row of a voucher's details, with a debit and a credit for the given ledger id.
inline Json line(std::int64_t ledger, double debit, double credit, const char* narration)
{
    Json l = Json::object();
    l["ledger_id"] = ledger;
    l["debit"] = debit;
    l["credit"] = credit;
    l["narration"] = narration;
    return l;
}

// A sales invoice as the invoice form posts it, all 20 keys, numbered `prefix` and n.
inline Json invoice(const std::string& dataid, int n, const char* prefix = "INV-B")
{
    const double qty = 1 + n % 7;
    const double rate = 10.0 + n % 90;
    const double net = qty * rate;
    // VAT is 5% of net, rounded to cents: n = 10 gives qty 4, rate 20, net 80, vat 4.00 and total
    // 84.
    const double vat = std::round(net * 5.0) / 100.0;
    char no[32], date[16];
    std::snprintf(no, sizeof no, "%s%08d", prefix, n);
    // The day stays at 1 to 28, so it is valid in every month; the year cycles through six values.
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + n % 6, 1 + n % 12, 1 + n % 28);
    Json b = Json::object();
    b["dataid"] = dataid;
    b["voucher_no"] = no;
    b["voucher_date"] = date;
    b["voucher_type_id"] = 5;
    b["narration"] = "Bulk invoice";
    b["total_amount"] = net + vat;
    b["invoice_template"] = "Modern";
    b["currency_code"] = "AED";
    b["exchange_rate"] = 1.0;
    b["branch_id"] = n % 2 ? "BR-DXB" : "BR-AUH";
    b["status"] = n % 3 ? "Open" : "Paid";
    b["customer_name"] = n % 2 ? "Al Noor Trading LLC" : "Gulf Star Electronics";
    b["due_date"] = date;
    b["salesperson"] = "Omar Khalid";
    b["shipping_charges"] = 0.0;
    b["adjustment"] = 0.0;
    b["customer_notes"] = "Thank you for your business.";
    b["terms_conditions"] = "Payment due within 30 days.";
    // Debit net plus VAT equals the credits net and VAT, so every invoice balances.
    b["details"] = Json::array({line(3, net + vat, 0.0, "Invoice total receivable"),
                                line(9, 0.0, net, "Sales revenue generated"),
                                line(7, 0.0, vat, "VAT output tax component")});
    Json s = Json::object();
    // The stock line cycles over item ids 1 to 5 only.
    s["item_id"] = 1 + n % 5;
    s["qty"] = qty;
    s["rate"] = rate;
    s["type"] = "Out";
    s["discount_percent"] = 0.0;
    s["tax_rate"] = 5.0;
    b["items"] = Json::array({s});
    return b;
}

} // namespace BenchVouchers
