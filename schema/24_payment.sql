-- Payment acts and their shares per service line. Cancellations mark rows; nothing is deleted.
CREATE TABLE Tb_Payment (
    Idx             INTEGER PRIMARY KEY AUTOINCREMENT,
    Van_Log_Idx     integer,
    Customer_Id     integer DEFAULT 0,
    Cancel_Div      integer DEFAULT 0,
    Proc_Time       text,
    Cancel_Time     text,
    Total_Amt       integer DEFAULT 0,
    Cash_Amt        integer DEFAULT 0,
    Card_Amt        integer DEFAULT 0,
    Balance_Use_Amt integer DEFAULT 0,
    Mileage_Use_Amt integer DEFAULT 0,
    DCharge         integer DEFAULT 0,
    Vat             integer DEFAULT 0,
    In_Amt          integer DEFAULT 0,
    Out_Amt         integer DEFAULT 0,
    Balance_Add_Amt integer DEFAULT 0,
    Payment_Screen  integer DEFAULT 0,
    Mileage_Div     integer DEFAULT 0,
    Receipt_Issue   integer DEFAULT 0,
    Reg_Time        text,
    Reg_Id          text DEFAULT '',
    Modify_Time     text,
    Modify_Id       text DEFAULT ''
);
CREATE INDEX Ix_Payment_Customer ON Tb_Payment (Customer_Id);
CREATE INDEX Ix_Payment_ProcTime ON Tb_Payment (Proc_Time);

CREATE TABLE Tb_Payment_Detail (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Payment_Idx      integer DEFAULT 0,
    Laundry_Proc_Idx integer DEFAULT 0,
    Cancel_Div       integer DEFAULT 0,
    Proc_Time        text,
    Cancel_Time      text,
    Cash_Amt         integer DEFAULT 0,
    Card_Amt         integer DEFAULT 0,
    Vat              integer DEFAULT 0,
    Balance_Use_Amt  integer DEFAULT 0,
    Mileage_Use_Amt  integer DEFAULT 0,
    DCharge          integer DEFAULT 0,
    Cash_Mileage     integer DEFAULT 0,
    Card_Mileage     integer DEFAULT 0,
    Payment_Div      integer DEFAULT 0,
    Reg_Time         text,
    Reg_Id           text DEFAULT '',
    Modify_Time      text,
    Modify_Id        text DEFAULT ''
);
CREATE INDEX Ix_Payment_Detail_Payment ON Tb_Payment_Detail (Payment_Idx, Cancel_Div);
-- The paid parts ride along so that the payment sums of the order search read the index alone;
-- a cancellation only marks the row, so the wider entries cost next to nothing to keep.
CREATE INDEX Ix_Payment_Detail_Proc ON Tb_Payment_Detail (Laundry_Proc_Idx, Cancel_Div, Cash_Amt, Card_Amt,
                                                         Balance_Use_Amt, Mileage_Use_Amt);
-- Cancellations by the time they were made, for the statistics of a period; few rows are ever
-- cancelled, so the index stays small.
CREATE INDEX Ix_Payment_Detail_Cancel ON Tb_Payment_Detail (Cancel_Time) WHERE Cancel_Div = 1;
