-- Repair and technical-fee items, and the goods sets with their members.
CREATE TABLE Tb_Repair_Charge (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Name         varchar(100) DEFAULT '',
    Charge01     integer DEFAULT 0,
    Charge02     integer DEFAULT 0,
    Charge03     integer DEFAULT 0,
    Charge04     integer DEFAULT 0,
    Charge05     integer DEFAULT 0,
    Charge06     integer DEFAULT 0,
    Charge07     integer DEFAULT 0,
    Charge08     integer DEFAULT 0,
    Charge09     integer DEFAULT 0,
    Charge10     integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Technical_Charge (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Name         varchar(100) DEFAULT '',
    Charge01     integer DEFAULT 0,
    Charge02     integer DEFAULT 0,
    Charge03     integer DEFAULT 0,
    Charge04     integer DEFAULT 0,
    Charge05     integer DEFAULT 0,
    Charge06     integer DEFAULT 0,
    Charge07     integer DEFAULT 0,
    Charge08     integer DEFAULT 0,
    Charge09     integer DEFAULT 0,
    Charge10     integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Tie_Group (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Name         varchar(100) DEFAULT '',
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

-- A member is the pair (Group_Idx, Good_Idx); the set price is the sum of Tie_Charge.
CREATE TABLE Tb_Tie_List (
    Group_Idx    integer DEFAULT 0,
    Good_Idx     integer DEFAULT 0,
    Service_Code varchar(2) DEFAULT '00',
    Good_Div     integer DEFAULT 0,
    Tie_Charge   integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);
CREATE INDEX Ix_Tie_List_Group ON Tb_Tie_List(Group_Idx, Good_Idx);
