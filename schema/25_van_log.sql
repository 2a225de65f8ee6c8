-- The card terminal's replies: approvals, cancellations and cash receipts, approved or refused.
CREATE TABLE Tb_Van_Log (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id      integer DEFAULT 0,
    App_Gnb          varchar(2) DEFAULT '',
    Cancel_Div       integer DEFAULT 0,
    Cancel_Time      text,
    Cancel_Id        text,
    Terminal_No      text,
    Wcc              text,
    Card_No          text,
    Div_Month        integer DEFAULT 0,
    Total_Amt        integer DEFAULT 0,
    App_Amt          integer DEFAULT 0,
    App_Vat          integer DEFAULT 0,
    App_No           text DEFAULT '',
    App_Date         varchar(6),
    App_Time         varchar(6),
    Org_App_Date     varchar(6),
    Org_App_No       text,
    Buyer_Cd         text,
    Buyer_Name       text,
    Card_Isuuer_Cd   text,
    Card_Issuer_Name text,
    Store_No         text,
    Van_Seq          text,
    Proc_Time        text,
    Proc_Id          text
);
CREATE INDEX Ix_Van_Log_ProcTime ON Tb_Van_Log (Proc_Time);
CREATE INDEX Ix_Van_Log_Customer ON Tb_Van_Log (Customer_Id);
CREATE INDEX Ix_Van_Log_Approval ON Tb_Van_Log (App_No, App_Date);
CREATE INDEX Ix_Van_Log_Original ON Tb_Van_Log (Org_App_No, Org_App_Date);
