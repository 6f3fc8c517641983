-- The utilisation reports' view of employments, made once the availability
-- periods carry their company.

-- Every availability period of every employee. An open period (no
-- termination date) runs to the last date there is, so that a current
-- employee meets any overlap condition on the period's end.
CREATE VIEW vwORLAN_EmployeeAvailability_All AS
SELECT EmployeeAvailability.EmployeeNumber AS EmployeeNumber,
       EmployeeAvailability.CompanyID AS CompanyID,
       EmployeeAvailability.SupplierCode AS SupplierCode,
       EmployeeAvailability.HireDate AS HireDate,
       EmployeeAvailability.TerminationDate AS TerminationDate
FROM EmployeeAvailability
WHERE EmployeeAvailability.TerminationDate IS NOT NULL
UNION ALL
SELECT EmployeeAvailability.EmployeeNumber AS EmployeeNumber,
       EmployeeAvailability.CompanyID AS CompanyID,
       EmployeeAvailability.SupplierCode AS SupplierCode,
       EmployeeAvailability.HireDate AS HireDate,
       '9999-12-31 00:00:00' AS TerminationDate
FROM EmployeeAvailability
WHERE EmployeeAvailability.TerminationDate IS NULL;
