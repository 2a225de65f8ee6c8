-- Caller-ID settings: one row.
CREATE TABLE Tb_CidInfo (
    Use_Yn        integer DEFAULT 0,
    Cid_Type      integer,
    Com_Port      varchar(10),
    Baud_Rate     varchar(10),
    Cid_Login_Id  varchar(50),
    Cid_Login_Pwd varchar(100),
    Reg_Time      varchar(23) DEFAULT '',
    Modify_Time   varchar(23) DEFAULT '',
    Modify_Id     varchar(20)
);
