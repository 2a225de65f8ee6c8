-- Garment attributes chosen at reception: brands, patterns, remarks, colours and tag colours.
CREATE TABLE Tb_Brand (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Brand_Name   varchar(100) DEFAULT '',
    Status       integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Pattern (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Pattern_Name varchar(100) DEFAULT '',
    Status       integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Remark (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Remark_Name  varchar(100) DEFAULT '',
    Status       integer DEFAULT 0,
    Sort_Seq     integer DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

-- Colours are six hex digits, blue first (BBGGRR).
CREATE TABLE Tb_Color (
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT,
    Color        varchar(6) DEFAULT '000000',
    Color_Name   varchar(50) DEFAULT '',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Tag_Color (
    Color        varchar(6) DEFAULT 'FFFFFF',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT '',
    Idx          INTEGER PRIMARY KEY AUTOINCREMENT
);
