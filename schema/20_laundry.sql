-- Receptions: one customer's handing-in of garments at one time.
CREATE TABLE Tb_Laundry (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id      integer DEFAULT 0,
    Recv_Date        varchar(10) DEFAULT '',
    Delivery_ReqDate varchar(16),
    Delivery_Comment text,
    Reg_Id           text DEFAULT '',
    Reg_Time         text,
    Modify_Time      text,
    Modify_Id        text DEFAULT ''
);
CREATE INDEX Ix_Laundry_Customer ON Tb_Laundry (Customer_Id, Recv_Date);
CREATE INDEX Ix_Laundry_RecvDate ON Tb_Laundry (Recv_Date);
