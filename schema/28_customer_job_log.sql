-- The customer history of the home screen: a kind of job done for a customer on a day.
CREATE TABLE Tb_Customer_Job_Log (
    Idx         INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id integer DEFAULT 0,
    Job_Div     integer DEFAULT 0,
    Job_Date    varchar(10) DEFAULT '',
    Reg_Time    text,
    Reg_Id      text DEFAULT ''
);
-- The same job for the same customer on the same day is logged once: logging it again
-- replaces the row, so it moves to the top of the day's history.
CREATE UNIQUE INDEX Ux_Customer_Job_Log ON Tb_Customer_Job_Log (Customer_Id, Job_Div, Job_Date);
CREATE INDEX Ix_Customer_Job_Log_Date ON Tb_Customer_Job_Log (Job_Date);
