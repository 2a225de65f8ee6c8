-- Promotion events and the goods and services each one covers.
CREATE TABLE Tb_Event (
    Idx             INTEGER PRIMARY KEY AUTOINCREMENT,
    Name            varchar(100) DEFAULT '',
    Status          integer DEFAULT 0,
    Start_Date      varchar(10) DEFAULT '',
    End_Date        varchar(10) DEFAULT '',
    Sunday          integer DEFAULT 0,
    Monday          integer DEFAULT 0,
    Tuesday         integer DEFAULT 0,
    Wednesday       integer DEFAULT 0,
    Thursday        integer DEFAULT 0,
    Friday          integer DEFAULT 0,
    Saturday        integer DEFAULT 0,
    Service_Code    varchar(2),
    Discount_Div    integer,
    Discount_Rate   integer,
    Minimun_Amount  integer,
    Round_Div01     integer,
    Round_Div02     integer,
    Reg_Time        varchar(23) DEFAULT '',
    Modify_Time     varchar(23) DEFAULT '',
    Modify_Id       varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Event_Detail (
    Event_Idx       integer DEFAULT 0,
    Good_Group_Idx  integer DEFAULT 0,
    Good_Idx        integer DEFAULT 0,
    Service_Code    varchar(2) DEFAULT '00',
    Discount_Div    integer DEFAULT 0,
    Discount_Rate   integer DEFAULT 0,
    DCharge01       integer DEFAULT 0,
    DCharge02       integer DEFAULT 0,
    DCharge03       integer DEFAULT 0,
    DCharge04       integer DEFAULT 0,
    DCharge05       integer DEFAULT 0,
    DCharge06       integer DEFAULT 0,
    DCharge07       integer DEFAULT 0,
    DCharge08       integer DEFAULT 0,
    DCharge09       integer DEFAULT 0,
    DCharge10       integer DEFAULT 0,
    Reg_Time        varchar(23) DEFAULT '',
    Modify_Time     varchar(23) DEFAULT '',
    Modify_Id       varchar(20) DEFAULT ''
);
CREATE INDEX Ix_Event_Detail ON Tb_Event_Detail(Event_Idx, Good_Idx, Service_Code);
CREATE INDEX Ix_Event_Detail_Good ON Tb_Event_Detail(Good_Idx, Service_Code);
