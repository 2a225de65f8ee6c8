-- Pick-up and delivery requests, and the caller-ID log they may be taken from.
CREATE TABLE Tb_Delivery_Info (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id      integer,
    Cid_Idx          integer DEFAULT 0,
    Delivery_Div     integer DEFAULT 0,
    Delivery_Status  integer DEFAULT 0,
    Reg_Place        integer DEFAULT 0,
    Request_Time     varchar(16),
    Delivery_Content text,
    Comment          text,
    Reg_Time         text,
    Reg_Id           text,
    Modify_Time      text,
    Modify_Id        text
);
CREATE INDEX Ix_Delivery_Info_Request ON Tb_Delivery_Info (Request_Time);
CREATE INDEX Ix_Delivery_Info_Reg ON Tb_Delivery_Info (Reg_Time);
CREATE INDEX Ix_Delivery_Info_Customer ON Tb_Delivery_Info (Customer_Id);
CREATE INDEX Ix_Delivery_Info_Cid ON Tb_Delivery_Info (Cid_Idx);

CREATE TABLE Tb_CidLog (
    Idx         INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Id integer DEFAULT 0,
    Tel_No      text,
    Caller_No   text,
    Recv_Date   varchar(10),
    Recv_Time   text,
    Ci_Seqno    text,
    Mi_SeqNo    text,
    Call_State  varchar(3),
    Proc_Link   integer DEFAULT 0
);
CREATE INDEX Ix_CidLog_RecvDate ON Tb_CidLog (Recv_Date);
CREATE INDEX Ix_CidLog_Customer ON Tb_CidLog (Customer_Id);
CREATE INDEX Ix_CidLog_CiSeqno ON Tb_CidLog (Ci_Seqno);
