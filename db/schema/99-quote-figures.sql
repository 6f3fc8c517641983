-- The figures of a quote or order over a range of periods.

-- What a company invoiced against a quote or order between two dates: the
-- quote's own invoices, not every invoice of the company in the range.
CREATE INDEX IX_InvoiceHeader_ReferenceDate ON InvoiceHeader (Reference, CompanyID, InvoiceDate);
