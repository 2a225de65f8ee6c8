-- Claims: an accident with one received garment and the amount settled for it.
CREATE TABLE Tb_Laundry_Claim (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id      integer,
    Laundry_Good_Idx integer,
    Subject          text,
    Content          text,
    Claim_Amt        integer DEFAULT 0,
    Reg_Time         text,
    Modify_Time      text,
    Modify_Id        text
);
CREATE INDEX Ix_Laundry_Claim_Customer ON Tb_Laundry_Claim (Customer_Id);
CREATE INDEX Ix_Laundry_Claim_Good ON Tb_Laundry_Claim (Laundry_Good_Idx);
