-- Tag settings per tag kind, message templates and the sender numbers.
CREATE TABLE Tb_TagInfo (
    Tag_Div      integer DEFAULT 0,
    Tag_No       varchar(20) DEFAULT '',
    Tag_Color    varchar(6) DEFAULT 'FFFFFF',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Msg_Template (
    Idx           INTEGER PRIMARY KEY AUTOINCREMENT,
    Template_Div  integer DEFAULT 0,
    Msg_Div       varchar(3) DEFAULT 'SMS',
    Reserved_Div  integer DEFAULT 0,
    Subject       varchar(200),
    Message       varchar(4000),
    File_Count    integer DEFAULT 0,
    File_Name01   varchar(260),
    File_Name02   varchar(260),
    File_Name03   varchar(260),
    Auto_Send     integer DEFAULT 0,
    Reg_Time      varchar(23) DEFAULT '',
    Modify_Time   varchar(23) DEFAULT '',
    Modify_Id     varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Msg_Setting (
    Callback_No        varchar(20),
    Status             integer DEFAULT 9,
    Callback_Cert_Time varchar(23) DEFAULT '',
    Reg_Time           varchar(23) DEFAULT '',
    Modify_Time        varchar(23) DEFAULT '',
    Modify_Id          varchar(20)
);
CREATE INDEX Ix_Msg_Setting ON Tb_Msg_Setting(Callback_No);
