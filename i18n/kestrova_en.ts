<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BranchesModel</name>
    <message numerus="yes">
        <source>%n Stores</source>
        <translation>
            <numerusform>%n Store</numerusform>
            <numerusform>%n Stores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hubs</source>
        <translation>
            <numerusform>%n Hub</numerusform>
            <numerusform>%n Hubs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckoutSheet</name>
    <message numerus="yes">
        <source>%n line item(s)</source>
        <translation>
            <numerusform>%n line item</numerusform>
            <numerusform>%n line items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ClearCartDialog</name>
    <message numerus="yes">
        <source>Remove all %n line(s) (%1) from the cart?</source>
        <translation>
            <numerusform>Remove the %n line (%1) from the cart?</numerusform>
            <numerusform>Remove all %n lines (%1) from the cart?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CounterLoss</name>
    <message numerus="yes">
        <source>the cart of %n line(s) (%1)</source>
        <translation>
            <numerusform>the cart of %n line (%1)</numerusform>
            <numerusform>the cart of %n lines (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n parked sale(s)</source>
        <translation>
            <numerusform>%n parked sale</numerusform>
            <numerusform>%n parked sales</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message numerus="yes">
        <source>Sales vouchers (%n invoices)</source>
        <translation>
            <numerusform>Sales vouchers (%n invoice)</numerusform>
            <numerusform>Sales vouchers (%n invoices)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Branches</source>
        <translation>
            <numerusform>%n Branch</numerusform>
            <numerusform>%n Branches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeldBill</name>
    <message numerus="yes">
        <source>%1 • %n item(s) • Customer: %2</source>
        <translation>
            <numerusform>%1 • %n item • Customer: %2</numerusform>
            <numerusform>%1 • %n items • Customer: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemSearchModal</name>
    <message numerus="yes">
        <source>(+%n units)</source>
        <translation>
            <numerusform>(+%n unit)</numerusform>
            <numerusform>(+%n units)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecallDialog</name>
    <message numerus="yes">
        <source>The cart holds %n line(s) that are not held. Restoring %1 replaces them.</source>
        <translation>
            <numerusform>The cart holds %n line that is not held. Restoring %1 replaces it.</numerusform>
            <numerusform>The cart holds %n lines that are not held. Restoring %1 replaces them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Registries</name>
    <message numerus="yes">
        <source>%n Shipments</source>
        <translation>
            <numerusform>%n Shipment</numerusform>
            <numerusform>%n Shipments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Note(s)</source>
        <translation>
            <numerusform>%n Note</numerusform>
            <numerusform>%n Notes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportBody</name>
    <message numerus="yes">
        <source>%n Invoices</source>
        <translation>
            <numerusform>%n Invoice</numerusform>
            <numerusform>%n Invoices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ServerAnswerTexts</name>
    <message numerus="yes">
        <source>Too many failed sign-ins. Please try again in %n second(s).</source>
        <translation>
            <numerusform>Too many failed sign-ins. Please try again in %n second.</numerusform>
            <numerusform>Too many failed sign-ins. Please try again in %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StockTransfersModel</name>
    <message numerus="yes">
        <source>TOTAL TRANSFER VALUATION (%n SKUs):</source>
        <translation>
            <numerusform>TOTAL TRANSFER VALUATION (%n SKU):</numerusform>
            <numerusform>TOTAL TRANSFER VALUATION (%n SKUs):</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n SKUs</source>
        <translation>
            <numerusform>%n SKU</numerusform>
            <numerusform>%n SKUs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaxTable</name>
    <message numerus="yes">
        <source>%n rates</source>
        <translation>
            <numerusform>%n rate</numerusform>
            <numerusform>%n rates</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TouchCartPanel</name>
    <message numerus="yes">
        <source>%n item(s) (%1 pcs)</source>
        <translation>
            <numerusform>%n item (%1 pcs)</numerusform>
            <numerusform>%n items (%1 pcs)</numerusform>
        </translation>
    </message>
</context>
</TS>
