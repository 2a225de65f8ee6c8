-- The customer register and the saved versions of its rows.
CREATE TABLE Tb_Customer (
    Id                INTEGER PRIMARY KEY AUTOINCREMENT,
    Name              varchar(100) DEFAULT '',
    Status            integer DEFAULT 0,
    Customer_Type     integer DEFAULT 1,
    Phone_No          varchar(20),
    Tel_No01          varchar(20),
    Tel_No02          varchar(20),
    Tel_No03          varchar(20),
    Tel_No04          varchar(20),
    Tel_No05          varchar(20),
    Phone_No_Comment  varchar(100),
    Tel_No01_Comment  varchar(100),
    Tel_No02_Comment  varchar(100),
    Tel_No03_Comment  varchar(100),
    Tel_No04_Comment  varchar(100),
    Tel_No05_Comment  varchar(100),
    Zip_Code          varchar(10),
    Zip_Address       varchar(200),
    Address           varchar(200),
    Sms_RecvAgree     integer DEFAULT 0,
    Adv_RecvAgree     integer DEFAULT 0,
    Discount_Rate     real DEFAULT 0,
    Customer_Prop     integer DEFAULT 3,
    Birth_Date        varchar(10),
    Reg_Time          varchar(23) DEFAULT '',
    Out_Time          varchar(23),
    Visit_Count       integer DEFAULT 0,
    Last_VisitTime    varchar(23),
    Mileage           integer DEFAULT 0,
    Balance           integer DEFAULT 0,
    In_Amt            integer DEFAULT 0,
    Out_Amt           integer DEFAULT 0,
    Complete_Count    integer DEFAULT 0,
    Stay_Count        integer DEFAULT 0,
    Comment           varchar(1000),
    Modify_Time       varchar(23) DEFAULT '',
    Modify_Id         varchar(20) DEFAULT ''
);
CREATE INDEX Ix_Customer_Name ON Tb_Customer(Name);
CREATE INDEX Ix_Customer_Phone_No ON Tb_Customer(Phone_No);
CREATE INDEX Ix_Customer_Tel_No01 ON Tb_Customer(Tel_No01);
CREATE INDEX Ix_Customer_Tel_No02 ON Tb_Customer(Tel_No02);
CREATE INDEX Ix_Customer_Tel_No03 ON Tb_Customer(Tel_No03);
CREATE INDEX Ix_Customer_Tel_No04 ON Tb_Customer(Tel_No04);
CREATE INDEX Ix_Customer_Tel_No05 ON Tb_Customer(Tel_No05);
CREATE INDEX Ix_Customer_Last_Visit ON Tb_Customer(Last_VisitTime);

-- The copy statement inserts a customer row by position behind the three backup columns.
CREATE TABLE Tb_Customer_Backup (
    Backup_Idx        INTEGER PRIMARY KEY AUTOINCREMENT,
    Backup_Time       varchar(23) DEFAULT '',
    Backup_Id         varchar(20) DEFAULT '',
    Id                integer,
    Name              varchar(100) DEFAULT '',
    Status            integer DEFAULT 0,
    Customer_Type     integer DEFAULT 1,
    Phone_No          varchar(20),
    Tel_No01          varchar(20),
    Tel_No02          varchar(20),
    Tel_No03          varchar(20),
    Tel_No04          varchar(20),
    Tel_No05          varchar(20),
    Phone_No_Comment  varchar(100),
    Tel_No01_Comment  varchar(100),
    Tel_No02_Comment  varchar(100),
    Tel_No03_Comment  varchar(100),
    Tel_No04_Comment  varchar(100),
    Tel_No05_Comment  varchar(100),
    Zip_Code          varchar(10),
    Zip_Address       varchar(200),
    Address           varchar(200),
    Sms_RecvAgree     integer DEFAULT 0,
    Adv_RecvAgree     integer DEFAULT 0,
    Discount_Rate     real DEFAULT 0,
    Customer_Prop     integer DEFAULT 3,
    Birth_Date        varchar(10),
    Reg_Time          varchar(23) DEFAULT '',
    Out_Time          varchar(23),
    Visit_Count       integer DEFAULT 0,
    Last_VisitTime    varchar(23),
    Mileage           integer DEFAULT 0,
    Balance           integer DEFAULT 0,
    In_Amt            integer DEFAULT 0,
    Out_Amt           integer DEFAULT 0,
    Complete_Count    integer DEFAULT 0,
    Stay_Count        integer DEFAULT 0,
    Comment           varchar(1000),
    Modify_Time       varchar(23) DEFAULT '',
    Modify_Id         varchar(20) DEFAULT ''
);
CREATE INDEX Ix_Customer_Backup_Id ON Tb_Customer_Backup(Id);
