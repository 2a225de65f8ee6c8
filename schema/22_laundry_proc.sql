-- Service lines: one charged item on one received garment.
CREATE TABLE Tb_Laundry_Proc (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Laundry_Good_Idx integer DEFAULT 0,
    Service_Code     varchar(2),
    Service_Name     text,
    Repair_Idx       integer,
    Repair_Name      text,
    Repair_Data01    text,
    Technical_Idx    integer,
    Technical_Name   text,
    NCharge          integer DEFAULT 0,
    RCharge          integer DEFAULT 0,
    DCharge          integer DEFAULT 0,
    ECharge          integer DEFAULT 0,
    SCharge          integer DEFAULT 0,
    Vat              integer DEFAULT 0,
    Mileage_Div      integer DEFAULT 0,
    Event_Idx        integer,
    Event_Name       text,
    IAmt             integer DEFAULT 0,
    Comment          text,
    Cell_MergeString text DEFAULT '',
    Recv_Time        text DEFAULT '',
    Cancel_YN        integer DEFAULT 0,
    Cancel_Time      text,
    Reg_Id           text DEFAULT '',
    Reg_Time         text,
    Modify_Time      text,
    Modify_Id        text DEFAULT ''
);
-- The amounts ride along so that the outstanding-amount check and the unpaid lists read the
-- index alone; a payment moves the entries of the lines it pays.
CREATE INDEX Ix_Laundry_Proc_Good ON Tb_Laundry_Proc (Laundry_Good_Idx, Cancel_YN, RCharge, IAmt);
-- The lines not exactly paid: the few whose charge and paid amount differ are all that the
-- outstanding-amount check adds up, every other line adds nothing.
CREATE INDEX Ix_Laundry_Proc_Unpaid ON Tb_Laundry_Proc (Laundry_Good_Idx, Cancel_YN, RCharge, IAmt)
    WHERE RCharge <> IAmt;
