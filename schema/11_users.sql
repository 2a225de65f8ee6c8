-- Staff accounts, their saved versions and their tag-number ranges.
CREATE TABLE Tb_User (
    User_Id      varchar(20) NOT NULL PRIMARY KEY,
    User_Pwd     varchar(32) DEFAULT '',
    Status       integer DEFAULT 0,
    Auth_Code    integer DEFAULT 9,
    User_Name    varchar(50) DEFAULT '',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT ''
);

-- The copy statement inserts a user row by position behind the three backup columns.
CREATE TABLE Tb_User_Backup (
    Backup_Idx   INTEGER PRIMARY KEY AUTOINCREMENT,
    Backup_Time  varchar(23) DEFAULT '',
    Backup_Id    varchar(20) DEFAULT '',
    User_Id      varchar(20) DEFAULT '',
    User_Pwd     varchar(32) DEFAULT '',
    Status       integer DEFAULT 0,
    Auth_Code    integer DEFAULT 9,
    User_Name    varchar(50) DEFAULT '',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT ''
);
CREATE INDEX Ix_User_Backup_User ON Tb_User_Backup(User_Id);

CREATE TABLE Tb_User_TagInfo (
    User_Id        varchar(20) NOT NULL PRIMARY KEY,
    Tag_Color      varchar(6) DEFAULT 'FFFFFF',
    Start_Tag_No   varchar(20) DEFAULT '',
    Current_Tag_No varchar(20) DEFAULT '',
    Last_Tag_No    varchar(20) DEFAULT '',
    Use_Time       varchar(23) DEFAULT '',
    Reg_Time       varchar(23) DEFAULT '',
    Modify_Time    varchar(23) DEFAULT '',
    Modify_Id      varchar(20) DEFAULT ''
);
