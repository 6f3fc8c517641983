UPDATE Employee SET Name = ?, Rate = 12 WHERE EmployeeID = 42 AND Code <> 'X' /* done */ -- end
